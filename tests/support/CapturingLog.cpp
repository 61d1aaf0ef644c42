/*
 * Takes the place of the global log sink while it lives, keeping a copy of each line for tests to
 * search by level and text, then puts the previous sink and level back.
 */
#include "support/CapturingLog.h"

namespace jp::test {

CapturingLog::CapturingLog() : previous_(Log::sink()), previousLevel_(Log::minimumLevel()) {
    Log::setSink(this);
    Log::setMinimumLevel(LogLevel::Info);
}

// Captures that overlap must end in reverse order of creation, or a sink that is already destroyed
// would be put back.
CapturingLog::~CapturingLog() {
    Log::setSink(previous_);
    Log::setMinimumLevel(previousLevel_);
}

// Copies the text, since a string_view does not keep its characters alive.
void CapturingLog::write(LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); }

bool CapturingLog::has(LogLevel level, std::string_view text) const {
    for (const Line& l : lines_) {
        if (l.level == level && l.text == text) return true;
    }
    return false;
}

bool CapturingLog::contains(LogLevel level, std::string_view part) const {
    for (const Line& l : lines_) {
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

size_t CapturingLog::count(LogLevel level) const {
    size_t n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

} // namespace jp::test
