#pragma once

#include <cstdint>

namespace jp {

// The bot's own random numbers (splitmix64). The bot never draws from the game's
// generator: its choices must not change the game's own random sequence, so a recording
// of its play replays to the same game without it.
class AutoplayerRandom {
public:
    void seed(uint64_t seed) { state_ = seed; }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A float in [0, 1).
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }
    // A float in [low, high).
    float range(float low, float high) { return low + (high - low) * value(); }

private:
    uint64_t state_ = 0;
};

} // namespace jp
