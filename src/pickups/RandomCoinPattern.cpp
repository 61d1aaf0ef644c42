#include "pickups/RandomCoinPattern.h"

#include "platform/base/Log.h"
#include "platform/scene/Random.h"

namespace jp {

void RandomCoinPattern::start() {
    if (patternsBank.empty()) {
        Log::error("RandomCoinPattern: no patterns to choose from on " + sceneObject().name());
    } else {
        const int index = Random::range(0, static_cast<int>(patternsBank.size()));
        instantiate(patternsBank[static_cast<size_t>(index)], transform().position(), 0.0f, nullptr);
    }
    sceneObject().destroy();
}

} // namespace jp
