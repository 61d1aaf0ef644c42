#pragma once

#include <signal.h>

#include <csignal>

namespace jp {

// The signals by which the system asks a program to end: SIGTERM (a shutdown, a kill),
// SIGHUP (the desktop session or the terminal went away) and SIGINT (Ctrl+C). While an
// instance lives they do not end the process there and then: each is noted, and the
// run ends as a closed window ends it, its progress settled and saved. Construct it
// before SDL starts, so that SDL leaves the handlers alone. One instance at a time.
class QuitSignals {
public:
    QuitSignals();
    // Puts back the handlers it found.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The last of the signals above that came since the instance was made, or 0.
    static int received();
    // "SIGTERM", "SIGHUP", "SIGINT"; "a signal" for any other.
    static const char* name(int signal);

private:
    static constexpr int handled[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before_[3];
};

} // namespace jp
