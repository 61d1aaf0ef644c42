#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class Button;
class SceneObject;
class ScrollView;

// Keyboard and gamepad focus for the scenes beside the main one (the cat selection, the
// shop): the focus (see ButtonFocus) shows from the start on the main button, the arrow
// keys or the d-pad move it, and Enter or the pad's south button press the focused
// button as a finger would, only when a finger at its centre would reach it (nothing
// covers it: a house advert over the scene takes no key press meant for the scene).
// While the overlay (a popover) is up its own buttons have the focus instead. A focused
// button that goes away (a locked cat shows price buttons instead of Choose) hands the
// focus to the first that can be pressed. Esc stays with the scene's back key. Where the
// scene gives Left and Right a button each (the cat selection browses with them), those
// keys press it and only Up and Down move the focus.
class FocusKeys : public Behaviour {
public:
    // The scene's buttons, main first; the overlay's, main first.
    ButtonFocus focus;
    ButtonFocus overlayFocus;
    // Scene data: while one of these (the popovers) is shown, overlayFocus has the keys;
    // it holds the buttons of them all, and the focus skips those hidden. May be empty.
    std::vector<Ref<SceneObject>> overlays;
    // Scene data, may be empty: what Left and Right press while no overlay is up.
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    // Scene data: the list the focused button is kept in view of. May be empty.
    Ref<ScrollView> scroll;

    void start() override;
    void update() override;

private:
    bool overlayShown() const;
    // Whether a press at the button's centre would reach it.
    bool reachable(const Button* button);
    // Clicks the button as a finger would, when it is shown, interactable and reachable.
    void press(Button* button);

    bool onOverlay_ = false;
};

} // namespace jp
