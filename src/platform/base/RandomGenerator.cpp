/*
 * Spreads a 64-bit seed over four 32-bit words, which each draw then reads and updates in place.
 */
#include "platform/base/RandomGenerator.h"

namespace jp {

namespace {

// k must be 1 to 31: a shift by 32 is undefined.
uint32_t rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

} // namespace

void RandomGenerator::seed(uint64_t x) {
    for (int i = 0; i < 2; ++i) {
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        s_[2 * i] = static_cast<uint32_t>(z);
        s_[2 * i + 1] = static_cast<uint32_t>(z >> 32);
    }
}

uint32_t RandomGenerator::next() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes, for the later xor into s_[2].
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

} // namespace jp
