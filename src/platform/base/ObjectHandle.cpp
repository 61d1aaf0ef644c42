/*
 * Hands out and takes back slots in the process-wide table that get() reads. Freed slots form a
 * list linked through the slots themselves, and acquire() empties it before taking an unused slot.
 */
#include "platform/base/ObjectHandle.h"

#include <algorithm>

namespace jp {

ObjectHandle ObjectHandle::acquire(SceneObject* object) {
    detail::HandleSlots& t = detail::handleSlots();
    uint32_t index;
    // Links hold index + 1: a firstFree of 4 takes slot 3.
    if (t.firstFree != 0) {
        index = t.firstFree - 1;
        t.firstFree = t.slots[index].nextFree;
    } else {
        if (t.count == t.capacity) {
            // Doubling, so that a scene's worth of objects settles the table's size.
            const uint32_t capacity = t.capacity == 0 ? 64 : t.capacity * 2;
            auto slots = std::make_unique<detail::HandleSlot[]>(capacity);
            std::copy(t.slots.get(), t.slots.get() + t.count, slots.get());
            t.slots = std::move(slots);
            t.capacity = capacity;
        }
        index = t.count++;
    }
    // Bound only after any growth, which frees the old array.
    detail::HandleSlot& slot = t.slots[index];
    slot.object = object;
    slot.nextFree = 0;
    return {index, slot.serial};
}

void ObjectHandle::release(ObjectHandle handle) {
    detail::HandleSlots& t = detail::handleSlots();
    if (handle.serial == 0 || handle.index >= t.count) return;
    detail::HandleSlot& slot = t.slots[handle.index];
    // A repeated release stops here, as the first changed the serial; otherwise the slot would be
    // listed twice and two objects could share it.
    if (slot.serial != handle.serial) return;
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "no object".
    if (++slot.serial == 0) slot.serial = 1;
    slot.nextFree = t.firstFree;
    t.firstFree = handle.index + 1;
}

} // namespace jp
