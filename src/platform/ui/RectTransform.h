#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiAffine.h"
#include "platform/base/UiRect.h"
#include "platform/base/Vector2.h"

namespace jp {

class SceneObject;

// Makes its object a widget: a rect laid out against the parent's rect (the canvas
// rect for a top-level widget), in reference pixels.
// - anchorMin / anchorMax: corners of the anchor box as fractions of the parent rect
//   ((0, 0) bottom left, (1, 1) top right); equal anchors pin a point, unequal ones
//   stretch with the parent.
// - sizeDelta: the widget's size minus the anchor box's size.
// - pivot: the point of the widget (fractions of its own rect) that sits at its
//   anchored position, and about which it rotates and scales.
// - The anchored position, the pivot's offset from the anchor point, IS the object's
//   Transform localPosition (x, y): clips and easing routines that move objects move
//   widgets unchanged. Local rotation and scale apply about the pivot as usual.
// Objects between widgets that carry no RectTransform pass their parent's rect on
// and apply their own transform. Everything is computed on demand.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    // Both anchors at once: the usual call of a layout.
    void setAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { pivot_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Reads and writes the Transform's localPosition (x, y); z is kept.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);

    // The widget's rect in its own space (origin at the pivot), reference pixels.
    UiRect rect() const;
    // The widget's own space to game-area pixels (origin bottom left).
    UiAffine localToScreen(int screenWidth, int screenHeight) const;
    // The bounding box on screen, in game-area pixels, of the current game area (Screen)
    // or of one of the given size.
    UiRect screenRect() const;
    UiRect screenRect(int screenWidth, int screenHeight) const;
    // Whether a game-area point (pixels, origin bottom left) lies on the widget, exact
    // under rotation. A widget scaled to nothing contains no point.
    bool contains(Vector2 screenPoint) const;
    bool contains(Vector2 screenPoint, int screenWidth, int screenHeight) const;

    // Engine use (layout walks): the rect and the map into the parent's space of `object`
    // (widget or plain object) inside a parent whose rect is `parentRect`.
    static void layout(const SceneObject& object, const UiRect& parentRect, UiRect& rect, UiAffine& toParent);

private:
    // Tells its object it is there (the first one attached is the object's rect).
    void onAttached() override;
    // The rect `object` is laid out against: its nearest widget ancestor's, or the
    // canvas rect (also for an object under no canvas at all).
    static UiRect parentRectOf(const SceneObject& object);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace jp
