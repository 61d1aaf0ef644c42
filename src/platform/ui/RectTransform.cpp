/*
 * Computes widget rects and their place on screen by walking up the parents, with no cached result
 * to invalidate. layout() does one step, giving an object's rect and its map into the parent's
 * space; localToScreen() chains those maps up to the canvas, and screenRect() and contains() build
 * on it. Each query repeats the walk, so a change to an ancestor shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

namespace {

UiAffine plainToParent(const Transform& t) {
    const Vector3 s = t.localScale();
    return UiAffine::trs(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
}

} // namespace

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vector2 position) {
    transform().setLocalPosition(Vector3(position, transform().localPosition().z));
}

void RectTransform::layout(const SceneObject& object, const UiRect& parentRect, UiRect& rect, UiAffine& toParent) {
    const RectTransform* rt = object.rectTransform();
    if (!rt) {
        rect = parentRect;
        toParent = plainToParent(object.transform());
        return;
    }
    const Vector2 parentMin = parentRect.min();
    const Vector2 parentSize = parentRect.size();
    const Vector2 boxMin{parentMin.x + rt->anchorMin_.x * parentSize.x, parentMin.y + rt->anchorMin_.y * parentSize.y};
    const Vector2 boxMax{parentMin.x + rt->anchorMax_.x * parentSize.x, parentMin.y + rt->anchorMax_.y * parentSize.y};
    // Under the canvas rect (-540, -960, 1080, 1920), anchors (0, 0) and (1, 1) with sizeDelta (0,
    // 480) give a size of 1080 x 2400; a pivot of (0.5, 0.5) then makes the rect (-540, -1200,
    // 1080, 2400).
    const Vector2 size = boxMax - boxMin + rt->sizeDelta_;
    rect = {-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};

    const Transform& t = object.transform();
    const Vector2 anchorPoint{boxMin.x + (boxMax.x - boxMin.x) * rt->pivot_.x,
                              boxMin.y + (boxMax.y - boxMin.y) * rt->pivot_.y};
    const Vector3 s = t.localScale();
    toParent = UiAffine::trs(anchorPoint + t.localPosition().xy(), t.localRotation(), {s.x, s.y});
}

UiRect RectTransform::parentRectOf(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        // The canvas test comes first, so a RectTransform on the canvas object itself has no say
        // in its children's layout. Otherwise rt->rect() climbs further by calling back into this
        // function.
        if (p->canvas()) return Canvas::referenceRect();
        if (const RectTransform* rt = p->rectTransform()) return rt->rect();
    }
    return Canvas::referenceRect();
}

UiRect RectTransform::rect() const {
    UiRect own;
    UiAffine unused;
    layout(sceneObject(), parentRectOf(sceneObject()), own, unused);
    return own;
}

UiAffine RectTransform::localToScreen(int screenWidth, int screenHeight) const {
    UiAffine toCanvas;
    for (const SceneObject* o = &sceneObject(); o && !o->canvas(); o = o->parent()) {
        UiRect own;
        UiAffine toParent;
        layout(*o, parentRectOf(*o), own, toParent);
        // The newest map goes on the left because it applies last: a point passes through the
        // widget's own map first, then each ancestor's. The walk stops before the canvas object,
        // which keeps that object's transform out of the result.
        toCanvas = toParent * toCanvas;
    }
    return Canvas::referenceToScreen(screenWidth, screenHeight) * toCanvas;
}

UiRect RectTransform::screenRect() const { return screenRect(Screen::width(), Screen::height()); }

UiRect RectTransform::screenRect(int screenWidth, int screenHeight) const {
    const UiRect r = rect();
    const UiAffine m = localToScreen(screenWidth, screenHeight);
    // All four corners are needed: under rotation any of them can be the extreme one, and the
    // resulting box can be larger than the widget.
    const Vector2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.w, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.h})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::contains(Vector2 screenPoint) const { return contains(screenPoint, Screen::width(), Screen::height()); }

bool RectTransform::contains(Vector2 screenPoint, int screenWidth, int screenHeight) const {
    UiAffine toLocal;
    // The point is brought into the widget's space, where the rect is upright, instead of being
    // tested against the bounding box. A map that cannot be inverted has no such point.
    if (!localToScreen(screenWidth, screenHeight).inverse(toLocal)) return false;
    return rect().contains(toLocal.apply(screenPoint));
}

void RectTransform::onAttached() {
    SceneObject& object = sceneObject();
    if (!object.rectTransform_) object.rectTransform_ = this;
}

} // namespace jp
