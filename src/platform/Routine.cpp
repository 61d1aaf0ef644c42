/*
 * Logs an exception that escapes a coroutine instead of passing it on to the resumer, and destroys
 * the coroutine frame together with its owning Routine.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Log.h"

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

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle without this would leak the frame held so far.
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
