#pragma once

#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace jp::test {

// Captures every log line while alive and restores the previous sink after.
class CapturingLog : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturingLog();
    ~CapturingLog() override;
    CapturingLog(const CapturingLog&) = delete;
    CapturingLog& operator=(const CapturingLog&) = delete;

    void write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line at that level has exactly this text.
    bool has(LogLevel level, std::string_view text) const;
    // True when some line at that level contains this text.
    bool contains(LogLevel level, std::string_view part) const;
    size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink* previous_;
    LogLevel previousLevel_;
};

} // namespace jp::test
