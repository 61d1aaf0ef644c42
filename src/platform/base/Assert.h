#pragma once

#include <cstdio>
#include <cstdlib>

// Programmer errors only (a broken invariant, a wiring mistake in a scene builder).
// Data errors never assert: they log and return the empty value.
#define JP_ASSERT(cond, message)                                                        \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, \
                         #cond, message);                                               \
            std::abort();                                                               \
        }                                                                               \
    } while (false)
