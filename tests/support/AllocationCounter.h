#pragma once

#include <cstddef>

namespace jp::test {

// Counts heap allocations, so that a test can say "this frame allocated nothing": every
// malloc of the program, the C libraries' own included (this support library replaces
// the C library's malloc family and the global operator new in every test program that
// links it), or in AddressSanitizer builds, whose runtime owns malloc, the calls of
// operator new.
class AllocationCounter {
public:
    AllocationCounter();
    // Allocations since construction.
    size_t count() const;

private:
    size_t start_;
};

} // namespace jp::test
