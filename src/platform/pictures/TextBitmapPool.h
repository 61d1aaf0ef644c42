#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jp {

// The pixel storage of texts that have gone, kept for the texts that come next: a screen
// built again (the title after the menus, a scene loaded anew) draws its texts into the
// storage its last build had, and its first frames allocate nothing for them. Holds at
// most maxBuffers buffers and maxBytes bytes; storage beyond that is freed. Any thread.
class TextBitmapPool {
public:
    static constexpr size_t maxBuffers = 256;
    static constexpr size_t maxBytes = size_t{16} << 20;

    // Swaps `storage` for the smallest kept buffer of at least `bytes`, which goes back
    // to the pool in its place when it has room (emptied). False, with `storage` as it
    // was, when no kept buffer is large enough.
    static bool take(size_t bytes, std::vector<uint8_t>& storage);
    // Keeps `storage` for a later text, or frees it when the pool is full.
    static void give(std::vector<uint8_t>&& storage);
};

} // namespace jp
