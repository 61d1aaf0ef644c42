#include "platform/routines/Routine.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"

namespace jp {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A routine failed and was ended: ") + e.what());
    } catch (...) {
        Log::error("A routine failed and was ended");
    }
}

namespace {

// Blocks are pooled by size rounded up to 64 bytes; a freed block keeps the link to the
// next free one of its size in its first bytes. Larger frames go to the heap.
constexpr std::size_t poolGrain = 64;
constexpr std::size_t pooledClasses = 64; // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeBlocks[pooledClasses] = {};

std::size_t sizeClass(std::size_t size) { return (size + poolGrain - 1) / poolGrain; }

} // namespace

// AddressSanitizer builds skip the pool, so that a frame used after its end is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooling = false;
#else
constexpr bool pooling = true;
#endif

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!pooling || c >= pooledClasses) return ::operator new(size);
    if (FreeBlock* block = freeBlocks[c]) {
        freeBlocks[c] = block->next;
        return block;
    }
    return ::operator new(c * poolGrain);
}

void Routine::promise_type::operator delete(void* block, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (!pooling || c >= pooledClasses) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeBlocks[c];
    freeBlocks[c] = freed;
}

void Routine::reserveFrames(int count, std::size_t largestFrame) {
    if (!pooling) return;
    for (std::size_t c = 1; c <= sizeClass(largestFrame) && c < pooledClasses; ++c) {
        int free = 0;
        for (const FreeBlock* block = freeBlocks[c]; block; block = block->next) ++free;
        for (; free < count; ++free) {
            auto* block = static_cast<FreeBlock*>(::operator new(c * poolGrain));
            block->next = freeBlocks[c];
            freeBlocks[c] = block;
        }
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

} // namespace jp
