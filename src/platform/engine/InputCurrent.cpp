#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

// Input's static calls read the current engine's input, so they live with the engine;
// the input wing itself knows no engine.
namespace jp {

int Input::touchCount() {
    const Input& input = Engine::current().input();
    return input.taken_ ? 0 : input.touchCountNow();
}
const Touch& Input::getTouch(int index) { return Engine::current().input().touchNow(index); }
bool Input::getKeyDown(Key key) {
    const Input& input = Engine::current().input();
    return !input.taken_ && input.keyDownNow(key);
}
bool Input::getKey(Key key) { return Engine::current().input().keyHeldNow(key); }
bool Input::getKeyUp(Key key) { return Engine::current().input().keyUpNow(key); }
bool Input::focusLost() { return Engine::current().input().focusLostNow(); }
void Input::takeFrame() { Engine::current().input().take(); }

void Input::rumble(float lowStrength, float highStrength, int milliseconds) {
    Engine::current().input().requestRumble({lowStrength, highStrength, milliseconds});
}

} // namespace jp
