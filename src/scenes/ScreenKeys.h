#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace jp {

class Animator;
class Button;
class GameController;
class ShopPopover;

// The keyboard's stand-ins for the screens' buttons, so that a desktop player and a
// scripted run can start games without a pointer. Enter presses the main button of the
// screen shown (play on the title, play again on the game-over screen); Esc goes back
// (game over to the title, the other scenes' screens through the back button) or, on
// the title, asks the program to quit. A key does nothing while its button is hidden,
// not interactable or covered (a house advert over the screen takes its keys itself), so
// it never acts ahead of the screen's own animation. While the purchase popover of the
// game-over offers is up, Enter and Esc close it, as its OK does, and press nothing
// else. The screen shown is read from the main UI animator's state.
class ScreenKeys : public Behaviour {
public:
    Ref<Animator> screens;
    Ref<GameController> gameController;
    Ref<Button> playButton;
    Ref<Button> playAgainButton;
    Ref<Button> backToTitleButton;
    Ref<ShopPopover> popover;  // may be empty
    Ref<Button> popoverClose;  // its OK
    // Runs on Esc from the title; may be empty.
    std::function<void()> quit;

    void update() override;

private:
    // Clicks the button as a finger would, when it is shown, interactable and what a
    // finger at its centre would reach.
    void press(const Ref<Button>& button);
};

} // namespace jp
