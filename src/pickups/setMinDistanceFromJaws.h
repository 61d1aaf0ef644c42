#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class StickCoinsToJaws;

// While `go` is set, every frame raises the distance of each jaw placer on its own
// object and below it to at least 2.5; a raised distance shows at that placer's next
// placement.
class setMinDistanceFromJaws : public Behaviour {
public:
    static constexpr float minimumDistance = 2.5f;

    // Scene data.
    bool go = false;
    // The jaw placers found in the last frame.
    std::vector<Ref<StickCoinsToJaws>> sctj;

    void update() override;

private:
    void collect(SceneObject& object);
};

} // namespace jp
