/*
 * Turns positions, sizes and resource paths into the components of one widget at a time, directly
 * on the object passed in. Layout comes first: pin() or fill() gives the object its RectTransform,
 * and words() and button() then read that rectangle to work out text widths, margins and icon
 * sizes. child() creates and pins in one call, so its result is ready for picture(), words() or
 * button(). button() is built from these same pieces, and focusRing() adds one more child to a
 * finished button.
 */
#include "scenes/SceneWidgets.h"

#include "effects/ButtonPressEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/content/Translations.h"

namespace jp {

std::shared_ptr<Sprite> SceneWidgets::sprite(std::string_view path) {
    auto loaded = Resources::load<Sprite>(path);
    if (!loaded) Log::warning("Scene: sprite '" + std::string(path) + "' is missing");
    return loaded;
}

std::shared_ptr<AudioClip> SceneWidgets::clip(std::string_view path) {
    auto loaded = Resources::load<AudioClip>(path);
    if (!loaded) Log::warning("Scene: sound '" + std::string(path) + "' is missing");
    else AudioDevice::current().prepare(*loaded);
    return loaded;
}

// With both anchors on one point, the size delta is the widget's whole size. The pivot is that
// same point, so the position is measured between matching corners or edges: anchor {1, 0} with
// position {-30, 26} puts the bottom right corner 30 left of and 26 above the parent's.
RectTransform& SceneWidgets::pin(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// The anchors span the parent, so the size delta is a difference from the parent's size: callers
// set it negative afterwards to inset the widget, or positive to let it stick out.
RectTransform& SceneWidgets::fill(SceneObject& object) {
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
    return rect;
}

SceneObject& SceneWidgets::child(SceneObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
    SceneObject& object = SceneObject::create(std::move(name), &parent);
    pin(object, anchor, position, size);
    return object;
}

Image& SceneWidgets::picture(SceneObject& object, std::string_view spritePath, Colour colour) {
    Image& image = object.addComponent<Image>();
    image.setSprite(sprite(spritePath));
    image.setColour(colour);
    return image;
}

Text& SceneWidgets::words(SceneObject& object, std::string_view text, int fontSize, Colour colour, bool bold,
                          HorizontalAlign align) {
    Text& t = object.addComponent<Text>();
    t.setSourceText(text);
    t.setFontSize(fontSize);
    t.setBold(bold);
    t.setColour(colour);
    t.setAlignment(align, VerticalAlign::Middle);
    // A pinned widget's width is its own: a longer translation shrinks into it.
    if (const RectTransform* rect = object.getComponent<RectTransform>(); rect && rect->anchorMin().x == rect->anchorMax().x)
        t.setFitWidth(rect->sizeDelta().x);
    return t;
}

Button& SceneWidgets::button(SceneObject& object, std::string_view spritePath, std::string_view label,
                             int fontSize, Colour labelColour, std::string_view iconPath) {
    picture(object, spritePath);
    Button& button = object.addComponent<Button>();

    // The object must already be pinned: its rectangle is used without a check, and on a filled
    // widget this would be the difference from the parent, not the size.
    const Vector2 size = object.getComponent<RectTransform>()->sizeDelta();
    // The face sits on the lip: labels and icons centre a little above the middle.
    const float lift = size.y * 0.04f;
    SceneObject& text = SceneObject::create("Label", &object);
    RectTransform& textRect = fill(text);
    textRect.setAnchoredPosition({0.0f, lift});
    Text& labelText = words(text, label, fontSize, labelColour);
    // A label keeps a quarter of the button's height clear of each end of its face.
    const float labelMargin = size.y * 0.25f;
    labelText.setFitWidth(size.x - 2.0f * labelMargin);

    if (!iconPath.empty()) {
        // On a 380 x 112 button the icon is 61.6 wide after a 33.6 margin, so 95.2 is taken. The
        // label's area shrinks to 284.8 and its text must fit in 228.8.
        const float side = size.y * 0.55f;
        const float margin = size.y * 0.3f;
        SceneObject& icon = child(object, "Icon", {0.0f, 0.5f}, {margin, lift}, {side, side});
        picture(icon, iconPath);
        // The label centres in what the icon leaves free.
        const float taken = margin + side;
        textRect.setSizeDelta({-taken, 0.0f});
        // Narrowing alone would take half from each side, so moving right by half puts the whole
        // loss on the icon's side.
        textRect.setAnchoredPosition({taken * 0.5f, lift});
        labelText.setFitWidth(size.x - taken - 2.0f * labelMargin);
    }
    return button;
}

ButtonPressEffect& SceneWidgets::pressFeedback(Button& button) {
    // Reference pixels, points and scale: enough to see under a finger, not to jump.
    return ButtonPressEffect::attachTo(button, 8.0f, 6, 0.08f);
}

SceneObject& SceneWidgets::focusRing(Button& button, bool round) {
    // A little beyond the face, so that the ring frames it rather than covering its edge.
    constexpr float margin = 36.0f;
    SceneObject& ring = SceneObject::create("Focus", &button.sceneObject());
    // The margin is the total growth, so the ring sticks out by 18 on each side.
    fill(ring).setSizeDelta({margin, margin});
    picture(ring, round ? "ui/focus_ring_round@1x" : "ui/focus_ring@1x").setRaycastTarget(false);
    return ring;
}

} // namespace jp
