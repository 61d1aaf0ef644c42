/*
 * Drives the engine by hand: touches and keys are only queued here, and a later step lets the game
 * see them.
 */
#include "support/SceneFixture.h"

namespace jp::test {

void SceneFixture::step(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) engine_.step(deltaTime);
}

// The condition is asked before each frame, so one that is false at the start steps nothing, and a
// limit of 0 returns 0 without asking it.
int SceneFixture::stepWhile(const std::function<bool()>& going, int limit) {
    int frames = 0;
    while (frames < limit && going()) {
        step();
        ++frames;
    }
    return frames;
}

// Asks once more after the loop, so a condition met by the last allowed frame still counts. done
// may therefore run twice in a row and should have no side effects.
bool SceneFixture::stepUntil(const std::function<bool()>& done, int limit) {
    stepWhile([&] { return !done(); }, limit);
    return done();
}

void SceneFixture::touchDown(float x, float y, int finger) {
    engine_.input().queue({InputEvent::Type::TouchDown, finger, {x, y}, Key::Unknown});
}
void SceneFixture::touchMove(float x, float y, int finger) {
    engine_.input().queue({InputEvent::Type::TouchMove, finger, {x, y}, Key::Unknown});
}
void SceneFixture::touchUp(float x, float y, int finger) {
    engine_.input().queue({InputEvent::Type::TouchUp, finger, {x, y}, Key::Unknown});
}
void SceneFixture::tap(float x, float y, int finger) {
    touchDown(x, y, finger);
    touchUp(x, y, finger);
}
void SceneFixture::keyDown(Key key) { engine_.input().queue({InputEvent::Type::KeyDown, 0, {}, key}); }
void SceneFixture::keyUp(Key key) { engine_.input().queue({InputEvent::Type::KeyUp, 0, {}, key}); }
void SceneFixture::pressKey(Key key) {
    keyDown(key);
    keyUp(key);
}

SceneObject& SceneFixture::object(std::string name, SceneObject* parent) {
    return SceneObject::create(std::move(name), parent);
}

} // namespace jp::test
