/*
 * Parses a run's log lines once, on construction, into separate coin and gem lists in log order,
 * which the queries then read.
 */
#include "SaveLog.h"

#include <cstdio>

namespace jp::harness {

SaveLog::SaveLog(const std::vector<std::string>& logLines) {
    for (size_t i = 0; i < logLines.size(); ++i) {
        const std::string& line = logLines[i];
        long long was = 0;
        long long now = 0;
        char currency[8] = {};
        // %7s leaves the last of the eight bytes for the terminator; a line yielding fewer than
        // three values is skipped.
        if (std::sscanf(line.c_str(), "[info] total %7s was: %lld, now: %lld", currency, &was, &now) != 3) continue;
        const Change change{was, now};
        if (std::string(currency) == "coins") coins_.push_back(change);
        if (std::string(currency) == "gems") gems_.push_back(change);
    }
}

const std::vector<SaveLog::Change>& SaveLog::changes(const std::string& currency) const {
    // Any name but "coins" gets the gems.
    return currency == "coins" ? coins_ : gems_;
}

std::optional<int64_t> SaveLog::lastAnnounced(const std::string& currency) const {
    const auto& all = changes(currency);
    if (all.empty()) return std::nullopt;
    return all.back().now;
}

int64_t SaveLog::added(const std::string& currency) const {
    int64_t sum = 0;
    // Drops count as negative: 10 to 15, then 15 to 12, gives 2.
    for (const Change& change : changes(currency)) sum += change.now - change.was;
    return sum;
}

} // namespace jp::harness
