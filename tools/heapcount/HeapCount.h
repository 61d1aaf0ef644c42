#pragma once

#include <cstdint>

namespace jp::heapcount {

// Counts every heap allocation of the process, the C libraries' own included (SDL_ttf,
// FreeType, SQLite): linking this library replaces the C library's malloc family in the
// program, so that "this frame allocated nothing" can be measured whole. Not for
// AddressSanitizer builds, whose runtime owns malloc.

// Allocations since the program started.
uint64_t allocations();

// Called after each counted allocation, on the thread that allocates; nullptr for none.
// It runs inside malloc, so it must not allocate (an allocation it makes is counted and
// observed again).
void setObserver(void (*observer)());

} // namespace jp::heapcount
