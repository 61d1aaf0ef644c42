#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class SceneObject;

// Moves two jaw pieces towards a target point, every frame whether or not a game
// runs: each frame covers a growing fraction of the remaining way, and once the
// fraction reaches 1 both pieces sit on the target.
class scrollJawsNew : public Behaviour {
public:
    Vector2 jawScrollTarget{}; // world (x, y) of targetJaw, taken at start
    float scrollDistance1 = 0.0f;
    float scrollDistance2 = 0.0f;
    // --- Scene data -----------------------------------------------------------------
    Ref<SceneObject> jaw1;
    Ref<SceneObject> jaw2;
    Ref<SceneObject> targetJaw;
    float scrollSpeed = 0.0f; // fraction added per frame

    void start() override;
    void update() override;
};

} // namespace jp
