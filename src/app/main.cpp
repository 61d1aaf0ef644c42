#include <malloc.h>

#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/Options.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
    auto parsed = jp::Options::parse(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const jp::Options& options = std::get<jp::Options>(parsed);
#ifdef __GLIBC__
    // A window decodes its pictures into large buffers that live only until their
    // upload, most of them on the picture decoder's threads. glibc gives each thread that
    // allocates a heap of its own, which keeps its pages after a free and is grown a few
    // pages at a time, each step an mprotect under the process's memory lock; and every
    // buffer above its mmap threshold is a mapping of its own, zero pages to fault in,
    // whose unmapping stops every thread of the process a moment. At the start these
    // fell on the main thread loading the graphics driver. So: one heap for all
    // threads, from which a window's pictures come too (up to 4 MiB, a million pixels),
    // the space of each reused by the next. The first frame comes a good tenth sooner
    // for under a megabyte more at the peak. A headless run decodes no pictures: its
    // few large buffers (a long run's frame times) are mappings, given back as they grow.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, options.headless ? 128 * 1024 : 4 * 1024 * 1024);
#endif
    try {
        return jp::App(std::get<jp::Options>(std::move(parsed))).run();
    } catch (const std::exception& e) {
        // Last resort: a fault that escaped the game still ends with a line, not an abort.
        jp::Log::error(std::string("Stopped by an unexpected error: ") + e.what());
        return 1;
    }
}
