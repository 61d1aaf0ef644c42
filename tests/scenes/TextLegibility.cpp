/*
 * Measures every text a scene currently draws and reports the ones a player could not read
 * properly. The UI pass hands over each image and text with its rectangle and transform, and
 * faults() turns each into a box in window pixels: the fitted area for a picture, the actual ink
 * for a text. Ink comes from rasterising the string again and scanning the bitmap's alpha, so the
 * checks follow the drawn glyphs and not the layout rectangle. The list keeps the order of the
 * pass, and a second loop uses positions in it to tell what lies under a text and what lies over
 * it.
 */
#include "scenes/TextLegibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/pictures/FontRasteriser.h"
#include "platform/ui/Image.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWidgetPass.h"

namespace jp::test {

namespace {

constexpr int imageKind = 0;
constexpr int textKind = 1;
// A pixel with at least half coverage is ink; the faint fringe of antialiasing is not.
constexpr uint8_t inkAlpha = 0x80;
// Half a pixel of rounding either way, and a pixel's touch between neighbours.
constexpr float slack = 1.0f;

// A box in window pixels, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Containment forgives slack on each side: a box from 10 to 50 still holds ink from 9 to 51,
    // but not from 8.9.
    bool holds(const Box& b) const {
        return b.x0 >= x0 - slack && b.y0 >= y0 - slack && b.x1 <= x1 + slack && b.y1 <= y1 + slack;
    }
    // The overlap must exceed slack on both axes, so boxes that share an edge or a sliver do not
    // meet: 10..50 against 49.5..80 overlaps by 0.5 and passes.
    bool meets(const Box& b) const {
        return std::min(x1, b.x1) - std::max(x0, b.x0) > slack && std::min(y1, b.y1) - std::max(y0, b.y0) > slack;
    }
    bool inWindow() const {
        return x1 > 0.0f && y1 > 0.0f && x0 < TextLegibility::windowWidth && y0 < TextLegibility::windowHeight;
    }
};

// The upright box round the transformed rectangle. All four corners are taken because a rotation
// or a negative scale can make any of them the outermost. The box starts inside out, so the first
// corner sets every side.
Box onScreen(const UiRect& local, const UiAffine& toScreen) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2 corner : {local.min(), local.max(), Vector2{local.x, local.y + local.h},
                                 Vector2{local.x + local.w, local.y}}) {
        const Vector2 p = toScreen.apply(corner);
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

// The ink's columns and rows in the bitmap (rows top down); false without ink.
bool inkBounds(const Bitmap& b, int& left, int& top, int& right, int& bottom) {
    // Inverted start values let the first ink pixel set all four bounds, and right staying at -1
    // marks a bitmap without ink. The bounds are inclusive, so callers add 1 for a width or
    // height.
    left = b.width, top = b.height, right = -1, bottom = -1;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (b.pixel(x, y)[3] < inkAlpha) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right >= 0;
}

struct Widget {
    Component* component = nullptr;
    int kind = imageKind;
    const Canvas* canvas = nullptr;
    // Keeps its zero default when a text has no ink; shown is false then, and the checks skip it.
    Box box; // what it draws: a picture's area, a text's ink
    // The layout rectangle in window pixels, which a text's ink has to stay within.
    Box rect;
    float pixelScale = 1.0f; // window pixels per pixel of a text's bitmap
    bool shown = false;
};

// The nearest canvas at or above the object. faults() compares these pointers so that only widgets
// of the same canvas are set against each other.
const Canvas* canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Canvas* canvas = o->getComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

bool isAncestorOrSelf(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// The button a text is the label of (on its object or its parent's), or nullptr.
const Button* buttonOf(const SceneObject& object) {
    // The search stops at the direct parent; a text nested deeper in a button is not treated as
    // its label.
    if (const Button* own = object.getComponent<Button>()) return own;
    return object.parent() ? object.parent()->getComponent<Button>() : nullptr;
}

std::string nameOf(const Widget& w) {
    const SceneObject& object = w.component->sceneObject();
    std::string name = object.parent() ? object.parent()->name() + "/" + object.name() : object.name();
    // The cast relies on kind, which faults() sets from the tag each component was added to the
    // pass with.
    if (w.kind == textKind) name += " \"" + static_cast<Text*>(w.component)->text() + "\"";
    return name;
}

std::string pixels(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// A picture's drawn area, as the UI renderer fits it.
Box pictureBox(const Image& image, const UiRect& rect, const UiAffine& toScreen) {
    UiRect area = rect;
    const Sprite* sprite = image.sprite().get();
    if (image.preserveAspect() && sprite && sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0) {
        const float aspect = static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight());
        // Too wide a rectangle keeps its height and centres the picture sideways; otherwise the
        // width is kept and it is centred vertically. A square picture in a 400 x 100 rectangle is
        // 100 wide and starts 150 in.
        if (rect.w / rect.h > aspect) {
            const float w = rect.h * aspect;
            area = {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
        } else {
            const float h = rect.w / aspect;
            area = {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
        }
    }
    return onScreen(area, toScreen);
}

// A text's ink where the UI renderer puts its bitmap; false when it draws nothing.
bool textInk(const Text& text, const UiRect& rect, const UiAffine& toScreen, float canvasScale, Box& ink) {
    if (text.text().empty()) return false;
    const int pixelSize = text.drawnPixelSize(canvasScale);
    Bitmap bitmap;
    if (!FontRasteriser::current().rasterise(text.text(), pixelSize, text.bold(), text.horizontalAlign(), bitmap)) {
        return false;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!inkBounds(bitmap, left, top, right, bottom)) return false;
    // The bitmap is rasterised at window resolution, so dividing by canvasScale brings it back to
    // the canvas units of rect. At a scale of 0.5, 100 bitmap pixels are 200 units.
    const float w = static_cast<float>(bitmap.width) / canvasScale;
    const float h = static_cast<float>(bitmap.height) / canvasScale;
    const UiRect placed = alignedIn(rect, w, h, text.horizontalAlign(), text.verticalAlign());
    const float x = placed.x;
    const float y = placed.y;
    const float px = 1.0f / canvasScale;
    // Bitmap rows run downwards while y runs up, so the ink's lower edge is measured from the top
    // of the placed bitmap. With 40 rows, the last ink row 29 and px 2, it lies at y + 80 - 60 = y
    // + 20, which is the ten blank rows below.
    ink = onScreen({x + static_cast<float>(left) * px, y + h - static_cast<float>(bottom + 1) * px,
                    static_cast<float>(right - left + 1) * px, static_cast<float>(bottom - top + 1) * px},
                   toScreen);
    return true;
}

// How high a capital of the text's face and size stands in the window.
float letterHeight(const Text& text, float canvasScale, float pixelScale) {
    // Measures "H" and not the text's own string, so a word of small lowercase letters is judged
    // by the same standard as one in capitals. A failed rasterisation gives 0, which faults() then
    // reports as too small.
    const int pixelSize = text.drawnPixelSize(canvasScale);
    Bitmap bitmap;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!FontRasteriser::current().rasterise("H", pixelSize, text.bold(), HorizontalAlign::Left, bitmap) ||
        !inkBounds(bitmap, left, top, right, bottom)) {
        return 0.0f;
    }
    return static_cast<float>(bottom - top + 1) * pixelScale;
}

} // namespace

std::vector<std::string> TextLegibility::faults(Scene& scene, const std::string& screen) {
    const float canvasScale = Canvas::scaleFor(windowWidth, windowHeight);
    std::vector<Canvas*> canvases;
    Canvas::collectInDrawOrder(scene, canvases);
    UiWidgetPass pass;
    pass.begin(canvases, windowWidth, windowHeight);
    for (Image* image : scene.registry().images.items()) pass.add(*image, imageKind);
    for (Text* text : scene.registry().texts.items()) pass.add(*text, textKind);
    std::vector<Widget> widgets;
    // Copies everything needed into widgets, so the checks below can look both backwards and
    // forwards from a text.
    pass.run([&](Component& component, int kind, const UiRect& rect, const UiAffine& toScreen) {
        Widget w;
        w.component = &component;
        w.kind = kind;
        w.canvas = canvasOf(component.sceneObject());
        w.rect = onScreen(rect, toScreen);
        if (kind == imageKind) {
            const Image& image = static_cast<const Image&>(component);
            w.box = pictureBox(image, rect, toScreen);
            w.shown = image.colour().a > 0.0f && !rect.empty();
        } else {
            const Text& text = static_cast<const Text&>(component);
            // This is 1 for a text with no scaling of its own; a parent scaled to half makes it
            // 0.5, and 20 bitmap rows then stand 10 pixels high. The absolute value keeps a
            // flipped text's height positive.
            w.pixelScale = std::fabs(toScreen.scaleY()) / canvasScale;
            w.shown = text.colour().a > 0.0f && textInk(text, rect, toScreen, canvasScale, w.box);
        }
        w.shown = w.shown && w.box.inWindow();
        widgets.push_back(w);
    });

    std::vector<std::string> found;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& t = widgets[i];
        if (t.kind != textKind || !t.shown) continue;
        const Text& text = *static_cast<const Text*>(t.component);
        const SceneObject& object = text.sceneObject();
        const Button* button = buttonOf(object);
        // Drawn over by something that holds all of it (a question's shade): not seen.
        bool covered = false;
        // The last picture of its own under it (its card, panel or button face): what
        // was drawn before that is out of sight behind it.
        size_t backdrop = 0;
        bool backed = false;
        for (size_t j = 0; j < widgets.size(); ++j) {
            const Widget& w = widgets[j];
            if (j == i || !w.shown || w.kind != imageKind || w.canvas != t.canvas) continue;
            const SceneObject& other = w.component->sceneObject();
            // The index rises, so the last match wins and backdrop ends as the nearest ancestor
            // picture under the text.
            if (j < i && isAncestorOrSelf(other, object)) backdrop = j, backed = true;
            const bool ownPart = button && isAncestorOrSelf(button->sceneObject(), other);
            // Only a picture that holds all the ink hides the text and drops it from every check;
            // one that crosses part of it is reported further down.
            if (j > i && !ownPart && w.box.holds(t.box)) covered = true;
        }
        if (covered) continue;
        const std::string name = screen + ": " + nameOf(t) + ": ";
        const float letters = letterHeight(text, canvasScale, t.pixelScale);
        if (letters < minLetterHeight) {
            found.push_back(name + "letters " + pixels(letters) + " px high, under " + pixels(minLetterHeight));
        }
        if (!t.rect.holds(t.box)) {
            found.push_back(name + "ink " + pixels(t.box.x0) + ".." + pixels(t.box.x1) + " x " + pixels(t.box.y0) +
                            ".." + pixels(t.box.y1) + " runs out of its box " + pixels(t.rect.x0) + ".." +
                            pixels(t.rect.x1) + " x " + pixels(t.rect.y0) + ".." + pixels(t.rect.y1));
        }
        if (button) {
            // The label is measured against the picture on the button's own object; without one
            // the margin check is skipped. The pointer stays valid because widgets no longer
            // grows.
            const Widget* face = nullptr;
            for (const Widget& w : widgets) {
                if (w.kind == imageKind && &w.component->sceneObject() == &button->sceneObject()) face = &w;
            }
            if (face) {
                // For a face 80 pixels high the margin is 20, and a label is reported when either
                // side has less than 19 left.
                const float margin = labelMargin * (face->box.y1 - face->box.y0);
                const float left = t.box.x0 - face->box.x0;
                const float right = face->box.x1 - t.box.x1;
                if (left < margin - slack || right < margin - slack) {
                    found.push_back(name + "keeps " + pixels(left) + " px left and " + pixels(right) +
                                    " px right of its button, under " + pixels(margin));
                }
            }
        }
        // Starting after the backdrop skips what it hides. Without a backdrop, everything drawn
        // earlier is checked too.
        for (size_t j = backed ? backdrop + 1 : 0; j < widgets.size(); ++j) {
            const Widget& w = widgets[j];
            if (j == i || !w.shown || w.canvas != t.canvas || !w.box.meets(t.box)) continue;
            const SceneObject& other = w.component->sceneObject();
            // Pictures on the text's own object or its ancestors are meant to lie with it, so they
            // are no fault.
            if (isAncestorOrSelf(other, object)) continue;
            if (j > i) {
                // A frame of its own button (the focus ring) round all of it hides nothing.
                const bool ownFrame = button && isAncestorOrSelf(button->sceneObject(), other) && w.box.holds(t.box);
                if (!ownFrame) found.push_back(name + "runs under " + nameOf(w));
            } else if (w.kind == imageKind && !w.box.holds(t.box)) {
                // (Two texts meeting are told once, by the one drawn first.)
                found.push_back(name + "runs onto " + nameOf(w));
            }
        }
    }
    return found;
}

std::string TextLegibility::joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& line : faults) all += line + "\n";
    return all;
}

} // namespace jp::test
