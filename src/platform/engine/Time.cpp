/*
 * Answers the static clock and screen calls from the current engine, which must exist.
 */
#include "platform/scene/Time.h"

#include "platform/engine/Engine.h"

namespace jp {

float Time::deltaTime() { return Engine::current().deltaTime(); }
// Still the step's length while paused, when deltaTime() is 0.
float Time::frameSeconds() { return Engine::current().frameSeconds(); }
float Time::time() { return Engine::current().time(); }
uint64_t Time::frameCount() { return Engine::current().frameCount(); }
int Screen::width() { return Engine::current().screenWidth(); }
int Screen::height() { return Engine::current().screenHeight(); }

} // namespace jp
