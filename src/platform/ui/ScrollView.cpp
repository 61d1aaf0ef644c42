/*
 * Scrolls content vertically behind a viewport, by keys, by dragging one finger or on request.
 * Each way ends in scrollTo(), which clamps the offset and places the content relative to topY_,
 * so start() has to record that position first. Offsets are in reference pixels while touches and
 * screen rects are in game-area pixels, hence the divisions by the canvas scale. During a drag the
 * content's buttons are switched off, so that lifting the finger does not click one.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void ScrollView::start() {
    if (!content) return;
    topY_ = content->anchoredPosition().y;
    for (Button* button : content->sceneObject().getComponentsInChildren<Button>(true)) buttons_.emplace_back(*button);
}

float ScrollView::maxOffset() const {
    const RectTransform* viewport = sceneObject().getComponent<RectTransform>();
    if (!content || !viewport) return 0.0f;
    // Content shorter than the viewport gives 0 rather than a negative limit, which keeps the
    // range valid for std::clamp.
    return std::max(0.0f, content->rect().h - viewport->rect().h);
}

void ScrollView::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    if (content) content->setAnchoredPosition({content->anchoredPosition().x, topY_ + offset_});
}

void ScrollView::scrollToShow(const RectTransform& widget) {
    const RectTransform* viewport = sceneObject().getComponent<RectTransform>();
    const float scale = Canvas::scaleFor(Screen::width(), Screen::height());
    if (!viewport || scale <= 0.0f) return;
    // Screen pixels, y up: the list moves up as the offset grows.
    const UiRect view = viewport->screenRect();
    const UiRect shown = widget.screenRect();
    const float above = (shown.y + shown.h) - (view.y + view.h);
    const float below = view.y - shown.y;
    // The top edge wins: a widget at least as tall as the view is aligned by its top, even when
    // its bottom is cut off too. At scale 0.5, a top 60 pixels above the view lowers the offset by
    // 120.
    if (above > 0.0f || shown.h >= view.h) {
        scrollTo(offset_ - above / scale);
    } else if (below > 0.0f) {
        scrollTo(offset_ + below / scale);
    }
}

void ScrollView::setButtonsInteractable(bool interactable) {
    for (const Ref<Button>& button : buttons_) {
        // A reference that no longer yields a button is skipped.
        if (Button* b = button.get()) b->setInteractable(interactable);
    }
}

void ScrollView::update() {
    if (Input::getKeyDown(Key::Down)) scrollTo(offset_ + keyStep);
    if (Input::getKeyDown(Key::Up)) scrollTo(offset_ - keyStep);

    const RectTransform* viewport = sceneObject().getComponent<RectTransform>();
    if (!viewport) return;
    const float scale = Canvas::scaleFor(Screen::width(), Screen::height());
    // Taken before the loop because a press that begins in this frame leaves seen false; without
    // it the check after the loop would end that press at once.
    const bool wasTracking = tracking_;
    bool seen = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::getTouch(i);
        if (!tracking_) {
            if (touch.phase == TouchPhase::Began && viewport->contains(touch.position)) {
                tracking_ = true;
                dragging_ = false;
                finger_ = touch.fingerId;
                startY_ = touch.position.y;
                startOffset_ = offset_;
            }
            continue;
        }
        // Other fingers are ignored until the tracked one ends, so a second touch cannot make the
        // list jump.
        if (touch.fingerId != finger_) continue;
        seen = true;
        const float moved = scale > 0.0f ? (touch.position.y - startY_) / scale : 0.0f;
        if (!dragging_ && std::fabs(moved) > dragThreshold) {
            dragging_ = true;
            setButtonsInteractable(false);
        }
        // Measured from where the press began, not from the last frame: at scale 0.5, a finger 40
        // pixels higher adds 80 to startOffset_. A finger dragged past the end must come back that
        // far before the list moves again.
        if (dragging_) scrollTo(startOffset_ + moved);
        if (touch.phase == TouchPhase::Ended) {
            // The buttons have had this frame's release already (the canvas routes
            // touches before this update): they take presses again from the next one.
            if (dragging_) setButtonsInteractable(true);
            tracking_ = false;
            dragging_ = false;
        }
    }
    // A finger that vanished without its end (a scene or window change) ends the drag.
    if (wasTracking && tracking_ && !seen) {
        if (dragging_) setButtonsInteractable(true);
        tracking_ = false;
        dragging_ = false;
    }
}

} // namespace jp
