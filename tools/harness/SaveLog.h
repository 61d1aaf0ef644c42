#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jp::harness {

// The saves a run of the game announced in its log. Each change of a total is logged as
// "total coins was: A, now: B" (or gems) just before the save that writes it; any later
// log line shows that save returned.
class SaveLog {
public:
    struct Change {
        int64_t was = 0;
        int64_t now = 0;
        bool finished = false; // a later line shows the save returned
    };

    explicit SaveLog(const std::vector<std::string>& logLines);

    // "coins" or "gems".
    const std::vector<Change>& changes(const std::string& currency) const;
    // The total after the last save known to have returned, if any.
    std::optional<int64_t> committed(const std::string& currency) const;
    // The last total announced (saved or not), if any.
    std::optional<int64_t> lastAnnounced(const std::string& currency) const;
    // What this run added to the total: the sum of each change's now - was.
    int64_t added(const std::string& currency) const;

private:
    std::vector<Change> coins_;
    std::vector<Change> gems_;
};

} // namespace jp::harness
