#include "platform/input/QuitSignals.h"

#include <cstddef>
#include <iterator>

namespace jp {

namespace {

// All a handler may touch.
volatile std::sig_atomic_t caught = 0;

void note(int signal) { caught = signal; }

} // namespace

QuitSignals::QuitSignals() {
    caught = 0;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // A write or a wait that the signal interrupts carries on.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(handled); ++i) sigaction(handled[i], &action, &before_[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(handled); ++i) sigaction(handled[i], &before_[i], nullptr);
}

int QuitSignals::received() { return caught; }

const char* QuitSignals::name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

} // namespace jp
