#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/SettingsChange.h"

namespace jp {

using SettingsValues = std::map<std::string, SettingsValue, std::less<>>;
using SettingsChanges = std::map<std::string, SettingsChange, std::less<>>;

// What a body of SettingsStore::transact sees and writes: the values the file holds
// while the store keeps its write lock, so that a price is checked against what is
// really there. Writes are seen at once by the reads that follow and reach the file
// only when the body accepts: a refused body leaves no trace.
class SettingsTransaction {
public:
    explicit SettingsTransaction(SettingsValues values) : values_(std::move(values)) {}

    bool hasKey(std::string_view key) const;
    // The integer under `key`; `defaultValue` when it is missing or holds a string.
    int64_t getInt(std::string_view key, int64_t defaultValue = 0) const;
    // The string under `key`; `defaultValue` when it is missing or holds an integer.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int64_t value);
    void setString(std::string_view key, std::string_view value);
    // The stored integer plus `amount` (a missing key, or one holding a string, starts
    // from 0). False, changing nothing, when the sum cannot be held in 64 bits.
    bool addToInt(std::string_view key, int64_t amount);

    // Each key's changes, as what they mean (an addition stays one), so that they can
    // also wait for a later save of the store.
    const SettingsChanges& changes() const { return changes_; }

private:
    void change(std::string_view key, const SettingsChange& change);

    SettingsValues values_;
    SettingsChanges changes_;
};

} // namespace jp
