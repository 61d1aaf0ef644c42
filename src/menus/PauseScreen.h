#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class GameController;
class GameState;
class SceneObject;
class Text;
class oneshotAudio;
class soundButton;

// The pause of a running game. Esc, the pad's start or east button, or P (unless the
// development keys are on, which give P its own meaning) pause a game; the same keys, or
// the resume button, carry on. A game also pauses by itself the moment the player can no
// longer see it (the window lost the focus, was minimised, the desktop locked), so a game
// never ends unseen. While paused the engine does not step the game at all (see
// Engine::pause): only this screen, its buttons and the keys that work them answer; the
// jetpack's hum is muted, the music plays on.
// Resuming counts down first, 3, 2, 1 over countdownSeconds, drawn large with a tick
// each, while the game still stands still: the player's hand is back on the button
// before the cat moves. A pause key (or the focus lost) during the count pauses again.
// Back to title ends the game as a loss does (its coins and gems count, the cat loses a
// life: a pause is no way out of a bite) and opens the title afresh.
class PauseScreen : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    static constexpr int countdownFrom = 3;
    static constexpr float countdownSeconds = 1.5f;

    // The screen's widgets, shown only while paused.
    Ref<SceneObject> screen;
    // The countdown, shown only while it counts, and its number.
    Ref<SceneObject> countdown;
    Ref<Text> countdownNumber;
    // Plays the countdown's tick; may be left empty (silent).
    Ref<oneshotAudio> sounds;
    Ref<GameController> gameController;
    // The pause screen's own sound switch, showing the stored state when it opens.
    Ref<soundButton> soundSwitch;
    // Resume, sound, back to title: resume first.
    ButtonFocus focus;

    // A pause key during a game pauses.
    void update() override;
    // A pause key resumes; the arrows, Enter and the pad's south button work the buttons.
    // During the countdown: the count goes on, and a pause key pauses again.
    void pausedUpdate() override;
    // Pauses a running game.
    void onFocusLost() override;

    // Button actions. pause() during the countdown stops it and shows the screen again;
    // resume() hides the screen and starts the countdown, at whose end the game runs.
    void pause();
    void resume();
    void backToTitle();

    // The countdown is under way.
    bool countingDown() const { return countingDown_; }

private:
    bool pauseKeyDown() const;
    void muteJetpack(bool mute);
    // Shows `number` and ticks.
    void showCount(int number);
    void stopCountdown();
    // The game runs again, at once.
    void resumeNow();

    bool countingDown_ = false;
    float countdownElapsed_ = 0.0f; // seconds
    int shownCount_ = 0;
};

} // namespace jp
