#include "effects/ButtonPressEffect.h"

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/base/Vector3.h"

namespace jp {

namespace {

Vector2 localXY(const SceneObject& object) {
    const Vector3 p = object.transform().localPosition();
    return {p.x, p.y};
}

// Moves to (x, y) with depth 0, as the press does.
void placeAt(SceneObject& object, Vector2 p) { object.transform().setLocalPosition({p.x, p.y, 0.0f}); }

// Adds to the scale rather than multiplying, so the same amount with the opposite sign undoes it:
// for 0.1, 1 becomes 0.9 and then 1 again.
void growBy(SceneObject& object, float amount) {
    const Vector3 s = object.transform().localScale();
    object.transform().setLocalScale({s.x + amount, s.y + amount, s.z + amount});
}

// The `n`th (from 1) active T on the object or below it, in scene order as
// getComponentsInChildren lists them, found without making the list: an effect starts
// when its button first shows, which may be in the middle of play. Counts `n` down.
template <class T>
T* countDownInChildren(const SceneObject& object, int& n) {
    if (!object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && --n == 0) return t;
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (T* t = countDownInChildren<T>(object.child(i), n)) return t;
    }
    return nullptr;
}

template <class T>
T* nthInChildren(const SceneObject& object, int n) {
    return countDownInChildren<T>(object, n);
}

} // namespace

ButtonPressEffect& ButtonPressEffect::attachTo(Button& button, float offset, int fontSizeShrink,
                                               float imageSizeShrink) {
    ButtonPressEffect& effect = button.sceneObject().addComponent<ButtonPressEffect>();
    effect.offset = offset;
    effect.fontSizeShrink = fontSizeShrink;
    effect.imageSizeShrink = imageSizeShrink;
    // The handlers hold a Ref and test it, so an event that comes after the effect is gone does
    // nothing.
    const Ref<ButtonPressEffect> self(effect);
    button.onPointerDown().add([self] {
        if (self) self->downPress();
    });
    button.onPointerUp().add([self] {
        if (self) self->upPress();
    });
    button.onPointerExit().add([self] {
        if (self) self->upPress();
    });
    button.onPointerEnter().add([self] {
        if (self) self->rollOn();
    });
    // The label is there as the scene is built: its font is made ready at the pressed
    // size when it is first drawn, not in the frame of the first press.
    const std::vector<Text*> texts = button.sceneObject().getComponentsInChildren<Text>();
    effect.prepareLabel(texts.empty() ? nullptr : texts.front());
    return effect;
}

void ButtonPressEffect::prepareLabel(Text* text) const {
    if (!text || fontSizeShrink == 0) return;
    text->takesFontSize(text->fontSize());
    text->takesFontSize(text->fontSize() - fontSizeShrink);
}

void ButtonPressEffect::start() {
    Text* label = nthInChildren<Text>(sceneObject(), 1);
    textText.reset(label);
    textTransform.reset(label ? &label->sceneObject() : nullptr);
    // A label added after the effect was attached is made ready now.
    prepareLabel(label);

    Image* icon = nthInChildren<Image>(sceneObject(), 2);
    buttonIcon.reset(icon);
    iconTransform.reset(icon ? &icon->sceneObject() : nullptr);
}

void ButtonPressEffect::update() {
    if (rollOnPress && Input::touchCount() == 0) {
        pressed = false;
        rollOnPress = false;
    }
}

void ButtonPressEffect::downPress() {
    // Sinking again would take the sunk place for the resting one, and the release
    // would never bring the label back up (a new finger rolls on and presses at once).
    if (pressed) return;
    if (SceneObject* icon = iconTransform.get()) {
        imgStartPos = localXY(*icon);
        placeAt(*icon, {imgStartPos.x, imgStartPos.y - offset});
        growBy(*icon, -imageSizeShrink);
    }
    // A button without a label (an icon alone) only moves its icon.
    if (SceneObject* label = textTransform.get()) {
        startPos = localXY(*label);
        placeAt(*label, {startPos.x, startPos.y - offset});
    }
    if (Text* text = textText.get()) text->setFontSize(text->fontSize() - fontSizeShrink);
    pressed = true;
}

void ButtonPressEffect::upPress() {
    // Leaving the button and then releasing both end up here; without this test the second would
    // enlarge the font and icon again.
    if (!pressed) return;
    if (SceneObject* label = textTransform.get()) placeAt(*label, startPos);
    if (Text* text = textText.get()) text->setFontSize(text->fontSize() + fontSizeShrink);
    if (SceneObject* icon = iconTransform.get()) {
        placeAt(*icon, imgStartPos);
        growBy(*icon, imageSizeShrink);
    }
    pressed = false;
    rollOnPress = true;
}

void ButtonPressEffect::rollOn() {
    if (!rollOnPress) return;
    downPress();
    rollOnPress = false;
}

void ButtonPressEffect::resetDisplay() {
    const SceneObject* label = textTransform.get();
    // A label still off its saved height means the press was not undone, for example because no
    // release arrived.
    if (label && label->transform().localPosition().y != startPos.y) upPress();
}

} // namespace jp
