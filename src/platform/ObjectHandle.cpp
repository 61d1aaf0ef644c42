/*
 * Resolves weak object handles through one table of slots. acquire() fills a freed or new slot and
 * returns its index and serial; release() empties the slot and advances the serial, after which
 * get() finds a mismatch and returns null for old handles.
 */
#include "platform/ObjectHandle.h"

#include <vector>

namespace jp {

namespace {

struct Slot {
    SceneObject* object = nullptr;
    // Starts at 1 because a handle with serial 0 names nothing.
    uint32_t serial = 1;
};

// Process-wide on purpose: handles kept in class-wide fields outlive scenes and engines.
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

} // namespace

SceneObject* ObjectHandle::get() const {
    const SlotTable& t = table();
    if (serial == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.serial == serial ? slot.object : nullptr;
}

ObjectHandle ObjectHandle::acquire(SceneObject* object) {
    SlotTable& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        // A reused slot keeps its advanced serial: after {3, 1} is released, the next object there
        // gets {3, 2}, and {3, 1} still resolves to null.
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    return {index, t.slots[index].serial};
}

void ObjectHandle::release(ObjectHandle handle) {
    SlotTable& t = table();
    if (handle.serial == 0 || handle.index >= t.slots.size()) return;
    Slot& slot = t.slots[handle.index];
    // Ignores a stale or repeated release, which would otherwise free a later object's slot or
    // list the same slot twice.
    if (slot.serial != handle.serial) return;
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "no object".
    if (++slot.serial == 0) slot.serial = 1;
    t.freeSlots.push_back(handle.index);
}

} // namespace jp
