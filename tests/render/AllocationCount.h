#pragma once

#include <cstddef>

namespace jp::test {

// Counts calls of the global operator new in this test program (it replaces it), so a
// test can say "this frame allocated nothing".
class AllocationCount {
public:
    AllocationCount();
    // Allocations since construction.
    size_t count() const;

private:
    size_t start_;
};

} // namespace jp::test
