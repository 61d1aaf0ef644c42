#include <malloc.h>

#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/Options.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // A window decodes its pictures into large buffers that live only until their
    // upload, some of them on the picture decoder's threads. Left to itself, glibc raises
    // its mmap threshold to the size of each such buffer freed, and the next ones come
    // from the heaps (one per thread), which keep the pages after the free. Held at its
    // starting value, every large buffer goes back to the system as soon as it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The game's threads allocate little, and seldom at once; but glibc gives each thread
    // that allocates a heap of its own, which it reserves and then grows a few pages at a
    // time, every step an mprotect under the process's memory lock. At the start, while
    // the decoder's threads grow theirs, the main thread loading the graphics driver
    // (mapping a large library) waits on that lock. One heap shared by all brings the
    // first frame sooner, and holds no more at its peak.
    mallopt(M_ARENA_MAX, 1);
#endif
    auto parsed = jp::Options::parse(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    try {
        return jp::App(std::get<jp::Options>(std::move(parsed))).run();
    } catch (const std::exception& e) {
        // Last resort: a fault that escaped the game still ends with a line, not an abort.
        jp::Log::error(std::string("Stopped by an unexpected error: ") + e.what());
        return 1;
    }
}
