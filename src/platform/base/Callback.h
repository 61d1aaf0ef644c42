#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace jp {

template <class Signature>
class Callback;

// A callable like std::function, but one that keeps callables of up to `inlineSize`
// bytes (a lambda holding a few Refs and values) inside itself instead of on the heap.
// Per-frame callbacks (easing updates started by a tap) then cost no allocation once the
// routine frames that hold them are reused. Larger callables still work, on the heap.
// An empty Callback converts to false; calling one is a programmer error.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    static constexpr std::size_t inlineSize = 64;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {
        if constexpr (std::is_same_v<D, std::function<R(Args...)>> || std::is_pointer_v<D>) {
            if (!f) return; // an empty std::function or null pointer stays empty
        }
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }
    Callback(const Callback& other) {
        if (other.ops_) other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    Callback(Callback&& other) noexcept {
        if (other.ops_) other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    Callback& operator=(Callback other) noexcept {
        reset();
        if (other.ops_) other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(const unsigned char* storage, Args&&... args);
        void (*copy)(const unsigned char* from, unsigned char* to);
        void (*move)(unsigned char* from, unsigned char* to); // leaves `from` destroyed
        void (*destroy)(unsigned char* storage);
    };

    template <class D>
    static constexpr bool fitsInline() {
        return sizeof(D) <= inlineSize && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static D& inlineObject(const unsigned char* s) {
        return *std::launder(reinterpret_cast<D*>(const_cast<unsigned char*>(s)));
    }
    template <class D>
    static D*& heapObject(const unsigned char* s) {
        return *reinterpret_cast<D**>(const_cast<unsigned char*>(s));
    }

    template <class D>
    static constexpr Ops inlineOps = {
        [](const unsigned char* s, Args&&... a) -> R { return std::invoke(inlineObject<D>(s), std::forward<Args>(a)...); },
        [](const unsigned char* from, unsigned char* to) { ::new (static_cast<void*>(to)) D(inlineObject<D>(from)); },
        [](unsigned char* from, unsigned char* to) {
            ::new (static_cast<void*>(to)) D(std::move(inlineObject<D>(from)));
            inlineObject<D>(from).~D();
        },
        [](unsigned char* s) { inlineObject<D>(s).~D(); },
    };
    template <class D>
    static constexpr Ops heapOps = {
        [](const unsigned char* s, Args&&... a) -> R { return std::invoke(*heapObject<D>(s), std::forward<Args>(a)...); },
        [](const unsigned char* from, unsigned char* to) { *reinterpret_cast<D**>(to) = new D(*heapObject<D>(from)); },
        [](unsigned char* from, unsigned char* to) { *reinterpret_cast<D**>(to) = heapObject<D>(from); },
        [](unsigned char* s) { delete heapObject<D>(s); },
    };

    void reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[inlineSize];
    const Ops* ops_ = nullptr;
};

} // namespace jp
