#include "platform/pictures/TextBitmapPool.h"

#include <mutex>
#include <utility>

namespace jp {

namespace {

struct Pool {
    std::mutex lock;
    std::vector<std::vector<uint8_t>> buffers;
    size_t bytes = 0;
};

// Never destroyed: a text that ends as the program exits (an engine in a static) still
// hands its storage back.
Pool& pool() {
    static Pool* const p = new Pool;
    return *p;
}

// Whether `storage` is kept (moved into the pool); the caller holds the lock.
bool keep(Pool& p, std::vector<uint8_t>& storage) {
    const size_t size = storage.capacity();
    if (size == 0 || p.buffers.size() >= TextBitmapPool::maxBuffers || p.bytes + size > TextBitmapPool::maxBytes) {
        return false;
    }
    // Once, at the first text's end: the list of buffers never grows past it.
    if (p.buffers.capacity() < TextBitmapPool::maxBuffers) p.buffers.reserve(TextBitmapPool::maxBuffers);
    storage.clear();
    p.buffers.push_back(std::move(storage));
    p.bytes += size;
    return true;
}

} // namespace

bool TextBitmapPool::take(size_t bytes, std::vector<uint8_t>& storage) {
    Pool& p = pool();
    const std::lock_guard<std::mutex> held(p.lock);
    size_t best = p.buffers.size();
    for (size_t i = 0; i < p.buffers.size(); ++i) {
        const size_t size = p.buffers[i].capacity();
        if (size >= bytes && (best == p.buffers.size() || size < p.buffers[best].capacity())) best = i;
    }
    if (best == p.buffers.size()) return false;
    std::vector<uint8_t> found = std::move(p.buffers[best]);
    p.buffers[best] = std::move(p.buffers.back());
    p.buffers.pop_back();
    p.bytes -= found.capacity();
    storage.swap(found);
    // What the text had goes back for a smaller one; freed when it does not fit.
    keep(p, found);
    return true;
}

void TextBitmapPool::give(std::vector<uint8_t>&& storage) {
    Pool& p = pool();
    const std::lock_guard<std::mutex> held(p.lock);
    std::vector<uint8_t> gone = std::move(storage);
    keep(p, gone);
}

} // namespace jp
