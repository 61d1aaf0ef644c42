/*
 * The info, warning and error calls end in write(), which tests the level and then passes the line
 * to the current sink under a mutex. The sink pointer, the minimum level and the mutex are
 * process-wide, so a change of sink or level affects every later caller.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <mutex>

namespace jp {

namespace {

class StderrSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override {
        // The precision bounds the read, since a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", Log::levelName(level), static_cast<int>(line.size()),
                     line.data());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;
LogLevel minimum = LogLevel::Info;
std::mutex writing; // sinks keep lines in containers of their own

} // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

bool Log::enabled(LogLevel level) { return static_cast<int>(level) >= static_cast<int>(minimum); }

void Log::write(LogLevel level, std::string_view line) {
    if (!enabled(level)) return;
    // Taken after the level test, so a dropped line never waits for another thread's sink. The
    // mutex is not recursive: a sink must not log an enabled line from inside its own write().
    const std::lock_guard lock(writing);
    currentSink->write(level, line);
}

void Log::setSink(LogSink* sink) { currentSink = sink ? sink : &stderrSink; }
LogSink* Log::sink() { return currentSink; }
void Log::setMinimumLevel(LogLevel level) { minimum = level; }
LogLevel Log::minimumLevel() { return minimum; }

bool Log::parseLevel(std::string_view text, LogLevel& out) {
    if (text == "info") { out = LogLevel::Info; return true; }
    if (text == "warning") { out = LogLevel::Warning; return true; }
    if (text == "error") { out = LogLevel::Error; return true; }
    return false;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace jp
