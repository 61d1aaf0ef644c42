#include "platform/base/ObjectHandle.h"

namespace jp {

ObjectHandle ObjectHandle::acquire(SceneObject* object) {
    detail::HandleSlots& t = detail::handleSlots();
    uint32_t index;
    if (!t.freeSlots.empty()) {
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
    detail::HandleSlots& t = detail::handleSlots();
    if (handle.serial == 0 || handle.index >= t.slots.size()) return;
    detail::HandleSlot& slot = t.slots[handle.index];
    if (slot.serial != handle.serial) return;
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "no object".
    if (++slot.serial == 0) slot.serial = 1;
    t.freeSlots.push_back(handle.index);
}

} // namespace jp
