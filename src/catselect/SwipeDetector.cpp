#include "catselect/SwipeDetector.h"

#include <cmath>
#include <string>

#include "catselect/CatSelectSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"

namespace jp {

namespace {

// The shortest text that reads back as the same number ("-12.5", "40").
std::string shortest(float value) {
    std::string text;
    NumberText::append(value, text);
    return text;
}

} // namespace

void SwipeDetector::update() {
    if (Input::touchCount() == 0) return;
    const Touch& touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) {
        swipeCompleted = false;
        touchStartPos = touch.position;
        fingerId_ = touch.fingerId;
    }
    const Vector2 travel{touch.position.x - touchStartPos.x, touch.position.y - touchStartPos.y};
    if (std::hypot(travel.x, travel.y) > swipeTriggerPoint) {
        touchEndPos = touch.position;
        handleSwipe();
    }
    if (touch.phase == TouchPhase::Ended) {
        touchEndPos = touch.position;
        swipeCompleted = false;
    }
}

void SwipeDetector::handleSwipe() {
    if (swipeCompleted) return;
    CatSelectSceneManager* manager = catSelectSceneManager.get();
    const float dx = touchEndPos.x - touchStartPos.x;
    const bool swiped = dx > swipeTriggerPoint || -dx > swipeTriggerPoint;
    // A swipe is not a press: the button the finger went down on (a price, Choose) must
    // not click when it comes up there, after the browse changed the cat under it.
    if (swiped) sceneObject().scene().engine().ui().cancelPress(fingerId_);
    if (dx > swipeTriggerPoint) {
        if (manager) manager->OnPrevButtonsPressed();
    } else if (-dx > swipeTriggerPoint) {
        if (manager) manager->OnNextButtonPressed();
    } else {
        Log::info("swipe too small: " + shortest(touchStartPos.x - touchEndPos.x));
    }
    swipeCompleted = true;
}

} // namespace jp
