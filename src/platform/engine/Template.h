#pragma once

#include <functional>

#include "platform/scene/SceneObject.h"
#include "platform/base/Vector3.h"

namespace jp {

// A template builds a fresh object tree and returns its root; "a copy of the template"
// is one call. The builder runs inside a creation call, so the copy's behaviours awake
// only once the whole tree and its wiring are in place.
using Template = std::function<SceneObject&(SceneObject* parent)>;

// Builds a copy under `parent` (nullptr: top level) at a world position and rotation.
// An empty template logs an error and returns nullptr.
SceneObject* instantiate(const Template& source, Vector3 worldPosition, float worldRotation = 0.0f,
                         SceneObject* parent = nullptr);

} // namespace jp
