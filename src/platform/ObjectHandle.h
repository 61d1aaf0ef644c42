#pragma once

#include <cstdint>

namespace jp {

class SceneObject;

// A weak identity of a scene object: a slot index plus the serial the slot had when the
// object was made. The slot's serial changes when the object is destroyed, so a handle
// never mistakes a later object for the one it named, even across scenes and engines.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t serial = 0; // 0: names nothing

    // The object, or nullptr once it has been destroyed (at the end of its frame).
    SceneObject* get() const;
    bool alive() const { return get() != nullptr; }
    bool operator==(const ObjectHandle&) const = default;

    // Engine use: give a new object a slot, and free it when the object is gone.
    static ObjectHandle acquire(SceneObject* object);
    static void release(ObjectHandle handle);
};

} // namespace jp
