#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Button;
class RectTransform;

// A vertical list that a finger drags when it is taller than its viewport. It sits on
// the viewport widget; `content` is a child widget pinned to the viewport's top, as
// tall as the list. A press that moves less than dragThreshold reference pixels stays a
// press of the button under it; once it moves further it drags the list, and the
// buttons of the list take no click until the finger lifts (so a drag never buys).
// The Up and Down keys scroll by one step. A canvas must update before it (be created
// first), so that the buttons have seen a frame's touches when it reads them. The list never leaves its viewport's top,
// and its bottom stops at the viewport's bottom.
class ScrollView : public Behaviour {
public:
    static constexpr float dragThreshold = 24.0f; // reference pixels
    static constexpr float keyStep = 160.0f;      // reference pixels per key press

    Ref<RectTransform> content; // scene data

    // Gathers the list's buttons.
    void start() override;
    void update() override;

    // How far the list is scrolled down from its top (reference pixels, 0 at the top).
    float offset() const { return offset_; }
    // The largest offset: how much taller the list is than the viewport (0 if it fits).
    float maxOffset() const;
    // Whether a finger is dragging the list now (its buttons take no press meanwhile).
    bool dragging() const { return dragging_; }
    // Scrolls to `offset`, kept within 0..maxOffset().
    void scrollTo(float offset);
    // Scrolls as little as brings all of `widget` (one of the list's) into the viewport,
    // or its top when it is taller: for a focus that moves along the list by keys.
    void scrollToShow(const RectTransform& widget);

private:
    void setButtonsInteractable(bool interactable);

    std::vector<Ref<Button>> buttons_;
    float topY_ = 0.0f; // the content's anchored y at offset 0
    float offset_ = 0.0f;
    bool tracking_ = false;
    bool dragging_ = false;
    int finger_ = 0;
    float startY_ = 0.0f;      // screen pixels
    float startOffset_ = 0.0f; // reference pixels
};

} // namespace jp
