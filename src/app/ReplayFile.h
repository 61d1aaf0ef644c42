#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayScript.h"

namespace jp {

// The file a replay comes from, open for the whole run so that its script is read as it
// plays (see ReplayScript): a replay of days takes the memory of one of seconds. It is
// read through once when opened, so that a fault anywhere in it, its last line too,
// stops the run before the first frame.
class ReplayFile {
public:
    // Opens the file and checks it whole. False with the faults in `errors`, each
    // "file: line: what is wrong": one, at line 0, when it cannot be read, is a folder or
    // holds more than ReplayScript::maxFileBytes; else at most FaultText::faultsPerFile
    // of its lines, the rest counted.
    bool open(const std::filesystem::path& path, std::vector<std::string>& errors);

    // The checked script, at its first event (its malformed lines are left out), once
    // open() could read the file; else nullptr.
    ReplayScript* script() { return script_ ? &*script_ : nullptr; }

private:
    std::ifstream file_;
    // A pipe cannot be read twice (the check, then the play), so its text is held, up
    // to the size a script may have.
    std::istringstream held_;
    std::optional<ReplayScript> script_;
};

} // namespace jp
