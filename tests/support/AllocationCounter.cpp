#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> allocations{0};
void counted() { allocations.fetch_add(1, std::memory_order_relaxed); }
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc: only C++ allocations are counted.
#define JETPURR_COUNT_NEW() counted()
#else
// Every heap allocation of the program, the C libraries' too (SDL_ttf, SQLite), comes
// through these, which take the place of the C library's own.
#define JETPURR_COUNT_NEW()
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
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
}
#endif

// Every plain form is replaced, so that memory from any of them meets the matching free
// (the sanitizers check that new and delete come in pairs). The aligned forms keep the
// library's own pair.
void* operator new(std::size_t size) {
    JETPURR_COUNT_NEW();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    JETPURR_COUNT_NEW();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace jp::test {

AllocationCounter::AllocationCounter() : start_(allocations.load()) {}
size_t AllocationCounter::count() const { return allocations.load() - start_; }

} // namespace jp::test
