#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "app/ScriptedInput.h"
#include "core/GameController.h"
#include "platform/Scene.h"

namespace jp {

namespace {

// The least lead the bot keeps, in world units: one frame's flight at the start speed.
constexpr float smallestMargin = 0.05f;

} // namespace

GameController* Autoplayer::controller(Scene& scene) {
    if (&scene != searched_ || (found_ && !controller_)) {
        GameController* found = scene.findComponent<GameController>();
        controller_.reset(found);
        found_ = found != nullptr;
        sceneUnstarted_ = &scene != searched_;
        searched_ = &scene;
    }
    return controller_.get();
}

void Autoplayer::decide(int frame, Scene& scene, ScriptedInput& input) {
    using G = GameController;
    const GameController* game = controller(scene);
    if (!game) return;
    if (sceneUnstarted_) {
        sceneUnstarted_ = false;
        return;
    }

    if (!G::gameOn) {
        // Play on the title, play again after a game over: once the screen is up, and
        // again at the same pace while the button is not yet there.
        if (++idleFrames_ < restartDelayFrames) return;
        idleFrames_ = 0;
        ScriptEvent enter;
        enter.type = ScriptEvent::Type::Key;
        enter.key = Key::Return;
        input.press(enter);
        return;
    }
    idleFrames_ = 0;
    if (frame - lastTapFrame_ < tapGapFrames) return;

    // The last frame's flight tells how fast the cat closes in on the jaw.
    const float margin = std::max(smallestMargin, tapMarginFrames * std::fabs(G::yMovementSpeed));
    const float h = game->playerCollisionOffset;
    const float gap = G::movingDown ? (G::playerPositionY - h) - G::bottomCollider
                                    : G::topCollider - (G::playerPositionY + h);
    if (gap >= margin) return;
    input.press(ScriptEvent{});
    lastTapFrame_ = frame;
}

} // namespace jp
