#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class Animator;
class Button;
class GameController;
class GameState;
class SettingsScreen;
class BestGamesScreen;
class QuitQuestion;
class ShopPopover;

// The keyboard's and the gamepad's stand-ins for the screens' buttons, so that a
// player and a scripted run can start games without a pointer. On the title and the
// game-over screen the focus (see ButtonFocus) starts on the main button (play, play
// again) and is highlighted; the arrow keys or the d-pad move it, and Enter or the pad's
// south button press the focused button. Esc or the pad's east button go back (game over
// to the title, the other scenes' screens through the back button); Esc on the title
// asks whether to quit (east there does nothing: a pad's "back" must not close the
// game). A key does nothing while its button is hidden, not interactable or covered (a
// house advert over the screen takes its keys itself), so it never acts ahead of the
// screen's own animation. While the purchase popover of the game-over offers is up,
// Enter and Esc (or south and east) close it, as its OK does, and nothing else moves.
// The screen shown is read from the main UI animator's state.
//
// Space, the play key, presses play on the title and play again on the game over
// wherever the focus is, and so does a tap that lands on the screen itself rather than
// on something to press: on nothing, a picture or a text, but not on a button, nor on a
// card that holds buttons (an offer bar, the game-over panel: a near miss of a button is
// no wish to play). A shade over the screen (a question, the settings, an advert) covers
// the play button, which then takes no press. A tap counts in the frame its finger comes
// down, so a finger that was down before the screen showed (the bite's last tap) starts
// nothing, and only once the screen has come in (on the game over, space waits too).
class ScreenKeys : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<Animator> screens;
    Ref<GameController> gameController;
    Ref<Button> backToTitleButton;
    // What space and a tap on the screen press: the title's play, the game over's play again.
    Ref<Button> playButton;
    Ref<Button> playAgainButton;
    // While it holds the keys, the title's buttons do not answer them.
    Ref<SettingsScreen> settings;
    Ref<ShopPopover> popover; // may be empty
    Ref<Button> popoverClose; // its OK
    // The title's and the game-over screen's buttons, the main one first.
    ButtonFocus titleFocus;
    ButtonFocus gameOverFocus;
    // Asked on Esc from the title; while it holds the keys, so do the title's buttons not.
    Ref<QuitQuestion> quitQuestion;
    // The table of best games; while it holds the keys, so do the title's buttons not.
    Ref<BestGamesScreen> bestGames;

    void update() override;

private:
    // Clicks the button as a finger would, when it is shown, interactable and what a
    // finger at its centre would reach.
    void press(Button* button);
    // Presses play or play again the same way for space or a tap.
    void playWith(Button* button);
    // Presses the focused button of `focus` the same way.
    void pressFocused(ButtonFocus& focus);
    // The focus of the screen shown, or nullptr where it has none.
    ButtonFocus* focusFor(const std::string& shown);
    // Whether this frame has a tap that lands on the screen itself (see above).
    bool tapOnScreen();

    ButtonFocus* shownFocus_ = nullptr;
};

} // namespace jp
