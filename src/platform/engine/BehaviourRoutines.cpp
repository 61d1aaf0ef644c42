#include "platform/scene/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// A behaviour's routines and delayed calls run on the scheduler of the engine that owns
// its scene.
namespace jp {

RoutineHandle Behaviour::startRoutine(Routine routine) {
    Engine& engine = sceneObject().scene().engine();
    return engine.routines().start(*this, std::move(routine), engine.frameCount());
}

void Behaviour::stopRoutine(RoutineHandle handle) { sceneObject().scene().engine().routines().stop(handle); }

bool Behaviour::isRoutineRunning(RoutineHandle handle) const {
    return sceneObject().scene().engine().routines().isRunning(handle);
}

Routine Behaviour::invokeRoutine(std::function<void()> callback, float delaySeconds) {
    co_await waitSeconds(delaySeconds);
    if (callback) callback();
}

RoutineHandle Behaviour::invoke(std::function<void()> callback, float delaySeconds) {
    return startRoutine(invokeRoutine(std::move(callback), delaySeconds));
}

} // namespace jp
