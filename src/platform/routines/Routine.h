#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/routines/Coroutine.h"

namespace jp {

// A frame routine: a C++20 coroutine that runs one step per frame or after a wait.
//
//     Routine Fader::fade() {
//         for (int i = 0; i < 10; ++i) { step(i); co_await nextFrame(); }
//         co_await waitSeconds(0.5f);
//         done();
//     }
//     startRoutine(fade());
//
// Starting one (Behaviour::startRoutine) runs its first step at once, inside the starting
// call; later steps resume after the frame's update() calls. It belongs to the behaviour
// that started it and ends silently (no further step, nothing run) when that behaviour's
// object is destroyed or when it is stopped through its RoutineHandle.
//
// A routine's parameters are copied into it, but a lambda coroutine's captures are not:
// write routines as member or free functions and pass what they need by value.
class Routine {
public:
    struct promise_type {
        // Seconds of frame time to wait before the next step; < 0 means "next frame".
        float waitSeconds = -1.0f;

        Routine get_return_object() noexcept {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // An exception ends the routine with an error line; it never crosses the frame loop.
        void unhandled_exception() noexcept;

        // Routine frames come from a pool of reused blocks (main thread only), so that
        // starting routines in play (jaw eases, flashes, timers) allocates nothing once
        // the game has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size) noexcept;
    };
    // Keeps at least `count` free frames of every pooled size up to `largestFrame`
    // bytes, made now: the small routines a scene starts in play (timers, delayed
    // calls) then take reused frames from their first run. Nothing in sanitizer builds.
    static void reserveFrames(int count, std::size_t largestFrame);
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Engine use: takes the coroutine out of this wrapper.
    Handle release() noexcept {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

// co_await waitSeconds(t): resume in the first later frame by which the frame times
// since this step add up to t. Always waits at least one frame, even for t <= 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds < 0.0f ? 0.0f : seconds; }
    void await_resume() const noexcept {}
};

// co_await nextFrame(): resume in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = -1.0f; }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline NextFrame nextFrame() { return NextFrame{}; }

// A weak handle to a started routine. Stopping an ended routine, or an empty handle,
// does nothing. Copyable; it owns nothing.
struct RoutineHandle {
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace jp
