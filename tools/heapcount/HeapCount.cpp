#include "heapcount/HeapCount.h"

#include <atomic>
#include <cstddef>

// The C library's own entry points, which the replacements below hand the work to.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<uint64_t> counter{0};
std::atomic<void (*)()> observer{nullptr};

void counted() {
    counter.fetch_add(1, std::memory_order_relaxed);
    if (void (*observe)() = observer.load(std::memory_order_relaxed)) observe();
}

} // namespace

namespace jp::heapcount {

uint64_t allocations() { return counter.load(std::memory_order_relaxed); }

void setObserver(void (*newObserver)()) { observer.store(newObserver, std::memory_order_relaxed); }

} // namespace jp::heapcount

// The program's own definitions take the place of the C library's for everything linked
// with it, shared libraries included.
extern "C" {
void* malloc(size_t size) {
    counted();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    counted();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
