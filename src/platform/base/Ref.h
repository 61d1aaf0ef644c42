#pragma once

#include <type_traits>

#include "platform/base/Assert.h"
#include "platform/base/ObjectHandle.h"

namespace jp {

class SceneObject;

// A weak reference to a scene object or to a component on one. It reads as empty once
// the object is destroyed, so every reference that outlives a call is a Ref; raw
// pointers live only inside one call. Ref<SceneObject> names the object itself.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    // A Ref to a derived component converts to a Ref to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle()), target_(other.handle().alive() ? other.get() : nullptr) {}

    void reset(T* target = nullptr) {
        target_ = target;
        handle_ = {};
        if (!target) return;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            handle_ = target->handle();
        } else {
            handle_ = target->sceneObject().handle();
        }
    }

    // The target, or nullptr once its object has been destroyed.
    T* get() const { return handle_.alive() ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* t = get();
        JP_ASSERT(t, "dereferenced an empty Ref: test it first, its object may be destroyed");
        return t;
    }
    T& operator*() const { return *operator->(); }
    ObjectHandle handle() const { return handle_; }

    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    ObjectHandle handle_{};
    T* target_ = nullptr;
};

} // namespace jp
