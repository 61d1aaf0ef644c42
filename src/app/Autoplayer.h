#pragma once

#include "platform/Ref.h"

namespace jp {

class GameController;
class Scene;
class ScriptedInput;

// The --autoplay bot. It plays only through input events, so a recording of its session
// replays it exactly. During a game it taps when the edge of the cat (its height plus or
// minus the controller's playerCollisionOffset) comes within a few frames' flight of the
// jaw it heads for; with no game on it presses Enter (play on the title, play again
// after a game over) once the screen has had time to appear, and again at the same
// pace until a game starts. It reads the game only after a frame of the scene has run
// and draws no random numbers, so its play is a function of the game's state.
class Autoplayer {
public:
    // Frames of no game before Enter is pressed: the game-over screen appears a second
    // after the game ends, and the button takes a moment to become pressable.
    static constexpr int restartDelayFrames = 72;
    // How many frames of flight ahead of the jaw the bot taps.
    static constexpr float tapMarginFrames = 3.0f;
    // Frames between two taps: the finger of a tap comes up in the next frame.
    static constexpr int tapGapFrames = 2;

    // Decides the bot's input for the coming frame `frame` from the state the last frame
    // left in `scene`, and gives it to `input`. Allocates nothing once the controller
    // has been found.
    void decide(int frame, Scene& scene, ScriptedInput& input);

private:
    // The scene's controller, looked up again only when the scene changed or it went.
    GameController* controller(Scene& scene);

    Ref<GameController> controller_;
    const Scene* searched_ = nullptr;
    bool found_ = false; // the last search found a controller
    // A scene that has not run a frame yet: its controller has not started, and the
    // shared values are still the last scene's or the program's.
    bool sceneUnstarted_ = false;
    int idleFrames_ = 0;
    int lastTapFrame_ = -tapGapFrames;
};

} // namespace jp
