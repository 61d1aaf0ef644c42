#pragma once

#include <cstdint>

namespace jp {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform,
// unlike the standard distributions whose mapping is left to each library. Each engine
// has one (Random draws from the current engine's), so a run is reproducible from its
// seed whatever ran in the process before it.
class RandomGenerator {
public:
    // Starts at a fixed default: runs are reproducible unless seeded.
    RandomGenerator() { seed(0x6A657470757272ull); }

    void seed(uint64_t x);
    uint32_t next();

private:
    uint32_t s_[4];
};

} // namespace jp
