#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace jp::harness {

// What a profile file holds, read with SQLite directly (not through the game's store),
// as a player's next start would find it: the journal is replayed, then the whole
// integrity check runs and every row is read.
struct ProfileSnapshot {
    bool opened = false;
    std::string integrity; // the integrity check's first line: "ok" for a whole file
    std::string problem;   // why it could not be read, when it could not
    std::map<std::string, std::string> values; // every key, its value as text

    static ProfileSnapshot read(const std::filesystem::path& file);

    bool ok() const { return opened && integrity == "ok"; }
    // The integer under `key`; 0 when it is missing.
    int64_t integer(const std::string& key) const;
};

// Names in `folder` that a damaged profile is moved aside as ("profile.sqlite.damaged-...").
int countDamagedCopies(const std::filesystem::path& folder);

} // namespace jp::harness
