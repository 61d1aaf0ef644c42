#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "scenes/ButtonFocus.h"

namespace jp {

class GameController;
class SceneObject;
class soundButton;

// The pause of a running game. Esc, the pad's start or east button, or P (unless the
// development keys are on, which give P its own meaning) pause a game; the same keys, or
// the resume button, carry on. A game also pauses by itself the moment the player can no
// longer see it (the window lost the focus, was minimised, the desktop locked), so a game
// never ends unseen. While paused the engine does not step the game at all (see
// Engine::pause): only this screen, its buttons and the keys that work them answer; the
// jetpack's hum is muted, the music plays on.
// Back to title ends the game as a loss does (its coins and gems count, the cat loses a
// life: a pause is no way out of a bite) and opens the title afresh.
class PauseScreen : public Behaviour {
public:
    // The screen's widgets, shown only while paused.
    Ref<SceneObject> screen;
    Ref<GameController> gameController;
    // The pause screen's own sound switch, showing the stored state when it opens.
    Ref<soundButton> soundSwitch;
    // Resume, sound, back to title: resume first.
    ButtonFocus focus;

    // A pause key during a game pauses.
    void update() override;
    // A pause key resumes; the arrows, Enter and the pad's south button work the buttons.
    void pausedUpdate() override;
    // Pauses a running game.
    void onFocusLost() override;

    // Button actions.
    void pause();
    void resume();
    void backToTitle();

private:
    static bool pauseKeyDown();
    void muteJetpack(bool mute);
};

} // namespace jp
