#pragma once

#include <string>
#include <string_view>

namespace jp {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// Where log lines go. Transient text: a sink copies what it keeps.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

// The game's log: one line per call, three levels. Lines below the minimum level are
// dropped before they reach the sink. The default sink writes "[level] line" to stderr.
// Any thread may write (a start builds its first frame on one while the window's
// renderer is made on another): lines reach the sink one at a time.
class Log {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // The sink is not owned and must outlive its use; nullptr restores stderr.
    static void setSink(LogSink* sink);
    static LogSink* sink();
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    // Whether lines at this level reach the sink: a line put together from parts (which
    // allocates) in play is put together only when it will be written.
    static bool enabled(LogLevel level);

    // "info", "warning", "error"; false for anything else.
    static bool parseLevel(std::string_view text, LogLevel& out);
    static const char* levelName(LogLevel level);
};

} // namespace jp
