#include "platform/Random.h"

namespace jp {

namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform,
// unlike the standard distributions whose mapping is left to each library.
struct Generator {
    uint32_t s[4];

    void seed(uint64_t x) {
        for (int i = 0; i < 2; ++i) {
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[2 * i] = static_cast<uint32_t>(z);
            s[2 * i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    static uint32_t rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

    uint32_t next() {
        const uint32_t result = rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};

Generator& generator() {
    static Generator g = [] {
        Generator made{};
        made.seed(0x6A657470757272ull); // fixed default: runs are reproducible unless seeded
        return made;
    }();
    return g;
}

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
