#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jp::harness {

// The saves a run of the game announced in its log. Each change of a total is logged as
// "total coins was: A, now: B" (or gems) once the save that writes it has committed (or,
// when the file failed, once it waits for the next save).
class SaveLog {
public:
    struct Change {
        int64_t was = 0;
        int64_t now = 0;
    };

    explicit SaveLog(const std::vector<std::string>& logLines);

    // "coins" or "gems".
    const std::vector<Change>& changes(const std::string& currency) const;
    // The last total announced, if any.
    std::optional<int64_t> lastAnnounced(const std::string& currency) const;
    // What this run added to the total: the sum of each change's now - was.
    int64_t added(const std::string& currency) const;

private:
    std::vector<Change> coins_;
    std::vector<Change> gems_;
};

} // namespace jp::harness
