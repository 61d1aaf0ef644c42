#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"
#include "support/CapturingLog.h"

namespace jp::test {

// A fresh engine with an empty scene (or a registered one), stepped by hand with any
// frame time, with injected touches and keys and a captured log.
class SceneFixture {
public:
    SceneFixture() = default;
    virtual ~SceneFixture() = default;

    Engine& engine() { return engine_; }
    CapturingLog& log() { return log_; }
    // The game's values of this engine: the ones the game scene's builder hands out, and
    // the ones to hand a behaviour a test builds by hand.
    GameState& state() { return engine_.owned<GameState>(); }

    // Steps `frames` frames of `deltaTime` seconds each.
    void step(int frames = 1, float deltaTime = 1.0f / 60.0f);
    // Steps frames while `going` holds, at most `limit`; returns how many it stepped.
    int stepWhile(const std::function<bool()>& going, int limit);
    // Steps until `done` holds, at most `limit` frames; whether it holds at the end.
    bool stepUntil(const std::function<bool()>& done, int limit);

    // Queue input for the next frame. Positions in screen pixels, origin bottom left.
    void touchDown(float x, float y, int finger = 0);
    void touchMove(float x, float y, int finger = 0);
    void touchUp(float x, float y, int finger = 0);
    // Down now, up queued after it (seen in the following frame).
    void tap(float x, float y, int finger = 0);
    void keyDown(Key key);
    void keyUp(Key key);
    void pressKey(Key key);

    SceneObject& object(std::string name, SceneObject* parent = nullptr);

private:
    CapturingLog log_;
    Engine engine_;
};

} // namespace jp::test
