/*
 * Copies a template by running its builder, then placing the root it returns.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Engine.h"
#include "platform/base/Log.h"

namespace jp {

SceneObject* instantiate(const Template& source, Vector3 worldPosition, float worldRotation, SceneObject* parent) {
    if (!source) {
        Log::error("Tried to copy a template that is not set");
        return nullptr;
    }
    // Lives until the return, so awake() already sees the position and rotation set below.
    Engine::CreationCall call(Engine::current());
    SceneObject& root = source(parent);
    root.transform().setPosition(worldPosition);
    root.transform().setRotation(worldRotation);
    return &root;
}

} // namespace jp
