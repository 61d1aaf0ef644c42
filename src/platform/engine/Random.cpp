#include "platform/scene/Random.h"

#include "platform/engine/Engine.h"
#include "platform/base/RandomGenerator.h"

namespace jp {

namespace {

RandomGenerator& generator() { return Engine::current().random(); }

} // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for every span the game uses.
    const uint64_t pick = (static_cast<uint64_t>(generator().next()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both ends are reachable.
    return static_cast<float>(generator().next() >> 8) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace jp
