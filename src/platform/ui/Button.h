#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiCallbacks.h"

namespace jp {

// A pressable widget; its object needs a RectTransform. The topmost widget under a
// finger that catches touches (an interactable button, or an image that is a raycast
// target) decides who gets the press: the nearest active button on it or above it,
// if that button is interactable. Events, per finger:
// - onPointerEnter when the finger comes onto the button (a press starts with it),
//   onPointerExit when it leaves or lifts;
// - onPointerDown when a press begins on it;
// - onPointerUp when that press ends, wherever the finger is;
// - onClick when that press ends over the same button.
// Down, enter and click need the button to be interactable; up and exit close what
// was opened and are sent even if it stopped being interactable in between. Game
// taps do not go through buttons: Input still reports every touch.
class Button : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    UiCallbacks& onClick() { return onClick_; }
    UiCallbacks& onPointerDown() { return onPointerDown_; }
    UiCallbacks& onPointerUp() { return onPointerUp_; }
    UiCallbacks& onPointerEnter() { return onPointerEnter_; }
    UiCallbacks& onPointerExit() { return onPointerExit_; }

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    bool interactable_ = true;
    UiCallbacks onClick_;
    UiCallbacks onPointerDown_;
    UiCallbacks onPointerUp_;
    UiCallbacks onPointerEnter_;
    UiCallbacks onPointerExit_;
};

} // namespace jp
