/*
 * Replaces a placeholder with one pattern from its bank, then removes the placeholder whether or
 * not anything was placed.
 */
#include "pickups/RandomCoinPattern.h"

#include "pickups/PatternStateWiring.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void RandomCoinPattern::start() {
    if (patternsBank.empty()) {
        Log::error("RandomCoinPattern: no patterns to choose from on " + sceneObject().name());
    } else {
        const int index = Random::range(0, static_cast<int>(patternsBank.size()));
        // With no parent given, the copy does not depend on this object, which is destroyed below.
        SceneObject* placed =
            instantiate(patternsBank[static_cast<size_t>(index)], transform().position(), 0.0f, nullptr);
        if (placed) PatternStateWiring::giveState(*placed, *state);
    }
    sceneObject().destroy();
}

} // namespace jp
