#pragma once

#include <cstdint>

namespace jp {

// The one random source of the game: the current engine's generator. Seeding it makes
// a whole run reproducible, so nothing in the game may draw randomness from anywhere
// else. Needs an engine.
class Random {
public:
    static void seed(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
};

} // namespace jp
