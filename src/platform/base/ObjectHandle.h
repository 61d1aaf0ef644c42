#pragma once

#include <cstdint>
#include <memory>

namespace jp {

class SceneObject;

namespace detail {

struct HandleSlot {
    SceneObject* object = nullptr;
    uint32_t serial = 1;
    // While the slot is free: the next free slot's index + 1, 0 at the end of the list.
    uint32_t nextFree = 0;
};

// Process-wide on purpose: handles kept in class-wide fields outlive scenes and engines.
// Initialised before anything runs, so it is there for every other static, and gone
// after them. Made of parts that every C++ library can build at compile time (a
// constinit std::vector needs a constexpr constructor that older ones lack).
struct HandleSlots {
    std::unique_ptr<HandleSlot[]> slots;
    uint32_t count = 0;
    uint32_t capacity = 0;
    // The last slot freed (index + 1; 0: none), reused first.
    uint32_t firstFree = 0;
};

inline constinit HandleSlots handleSlotTable{};

inline HandleSlots& handleSlots() { return handleSlotTable; }

} // namespace detail

// A weak identity of a scene object: a slot index plus the serial the slot had when the
// object was made. The slot's serial changes when the object is destroyed, so a handle
// never mistakes a later object for the one it named, even across scenes and engines.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t serial = 0; // 0: names nothing

    // The object, or nullptr once it has been destroyed (at the end of its frame).
    // Inline: the animators and the game's references look objects up all frame long.
    SceneObject* get() const {
        const detail::HandleSlots& t = detail::handleSlots();
        if (serial == 0 || index >= t.count) return nullptr;
        const detail::HandleSlot& slot = t.slots[index];
        return slot.serial == serial ? slot.object : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    bool operator==(const ObjectHandle&) const = default;

    // Engine use: give a new object a slot, and free it when the object is gone.
    static ObjectHandle acquire(SceneObject* object);
    static void release(ObjectHandle handle);
};

} // namespace jp
