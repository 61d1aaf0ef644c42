#pragma once

#include <cstddef>

namespace jp::test {

// Counts calls of the global operator new (this support library replaces it, with plain
// malloc and free, in every test program that links it), so a
// test can say "this frame allocated nothing".
class AllocationCounter {
public:
    AllocationCounter();
    // Allocations since construction.
    size_t count() const;

private:
    size_t start_;
};

} // namespace jp::test
