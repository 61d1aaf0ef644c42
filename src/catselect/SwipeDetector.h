#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class CatSelectSceneManager;

// Turns a horizontal swipe in the cat-selection scene into the previous-cat (finger to
// the right) or next-cat (finger to the left) action. Only the first touch counts, and
// a touch gives at most one action, as soon as it has travelled far enough: a stroke
// that travels far but mostly vertically gives none and uses the touch up. A touch that
// made a swipe clicks no button, so the detector must update before the scene's
// canvases route the frame's touches (create it before them).
class SwipeDetector : public Behaviour {
public:
    Vector2 touchStartPos{}; // screen pixels
    Vector2 touchEndPos{};   // screen pixels
    float swipeTriggerPoint = 0.0f; // scene data: pixels a finger must travel
    bool swipeCompleted = false;    // the current touch has given its result
    Ref<CatSelectSceneManager> catSelectSceneManager; // scene data

    void update() override;
    // Evaluates the stroke from touchStartPos to touchEndPos, once per touch.
    void handleSwipe();

private:
    int fingerId_ = 0; // the touch the stroke is made with
};

} // namespace jp
