#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayScript.h"

namespace jp::test {

// A replay script over text, read as the game reads a replay file: checked whole when
// made (its faults added to `faults`), then ready to play from its first event.
class ReplayText {
public:
    ReplayText(const std::string& text, const std::string& name, std::vector<std::string>& faults);
    ReplayText(const ReplayText&) = delete;
    ReplayText& operator=(const ReplayText&) = delete;

    ReplayScript& script() { return script_; }
    // The events still to come, read to the end.
    std::vector<ScriptEvent> events() { return readEvents(script_); }

    // A script's events from where it stands to its end; malformed lines are left out.
    static std::vector<ScriptEvent> readEvents(ReplayScript& script);

private:
    std::istringstream text_;
    ReplayScript script_;
};

} // namespace jp::test
