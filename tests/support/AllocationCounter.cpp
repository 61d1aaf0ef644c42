#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc: only C++ allocations are counted.
namespace {
std::atomic<size_t> newCalls{0};
size_t allocations() { return newCalls.load(std::memory_order_relaxed); }
} // namespace
#define JETPURR_COUNT_NEW() newCalls.fetch_add(1, std::memory_order_relaxed)
#else
// Every heap allocation of the program, the C libraries' too, is counted by the malloc
// family that the heap counter puts in the place of the C library's.
#include "heapcount/HeapCount.h"
namespace {
size_t allocations() { return static_cast<size_t>(jp::heapcount::allocations()); }
} // namespace
#define JETPURR_COUNT_NEW()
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

AllocationCounter::AllocationCounter() : start_(allocations()) {}
size_t AllocationCounter::count() const { return allocations() - start_; }

} // namespace jp::test
