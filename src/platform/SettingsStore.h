#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace jp {

// The player's persistent key-value store: 32-bit integers and strings (arbitrary UTF-8,
// keys too) kept in one SQLite file. Writes wait in memory until save(); reads see them at
// once and never touch the disk, so reading is cheap enough for every frame. Several
// copies of the game may share one file: each save takes the file's write lock for a
// moment, applies only the changes of this store and reads back what is there.
// Main thread only.
class SettingsStore {
public:
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens the store at `path`, creating the file and its parent folders. Never fails:
    // a damaged file (not a database, truncated, another program's database) is renamed
    // to "<name>.damaged-YYYYMMDD-HHMMSS" beside it and a fresh store starts (a warning
    // names both paths); a file that cannot be used (a folder in the way, no access,
    // locked longer than `busyTimeoutMs`, written by a newer game) leaves it untouched and
    // gives an in-memory store that saves nothing (one error). The caller owns the store.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path,
                                               int busyTimeoutMs = defaultBusyTimeoutMs);
    // A store kept in memory only, empty at start (headless runs, tests of game code).
    static std::unique_ptr<SettingsStore> openInMemory();

    // The store the game uses. The app sets it after opening; tests set their own.
    // Asserts when none is set.
    static SettingsStore& current();
    static bool hasCurrent();
    // Not owned: the store must outlive its use here (a store clears itself on
    // destruction). nullptr clears.
    static void setCurrent(SettingsStore* store);

    // Saves what is pending, as a clean exit should; an error says so if that fails.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // The integer under `key`, or `defaultValue` when the key is missing or holds a string
    // (a mismatch is warned once per key).
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    // The string under `key`, or `defaultValue` when the key is missing or holds an
    // integer (a mismatch is warned once per key).
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // Pending until save(); replaces whatever the key held.
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);
    // Pending until save(); a missing key is no error.
    void deleteKey(std::string_view key);
    // Every key, pending until save() like any write; later writes land after it.
    void deleteAll();
    // Commits every pending change in one transaction, all or nothing, and takes in what
    // other copies of the game saved meanwhile. False when the file stayed locked or
    // failed: a warning says why and the changes stay pending for the next save. An
    // in-memory store has nothing to commit and returns true.
    bool save();

    // False for an in-memory store (opened so, or the fallback of open()).
    bool isPersistent() const;
    // The file; empty for an in-memory store.
    const std::filesystem::path& path() const;

private:
    // The file's connection and prepared statements; defined with the store.
    struct Database;
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    SettingsStore(std::filesystem::path path, std::unique_ptr<Database> database, Values values);
    // Once per key, so that a reader in a frame loop does not flood the log.
    void warnMismatch(std::string_view key, const char* expected) const;

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;
    // What reads see: the file as of the last save or the opening, with pending changes.
    Values values_;
    // Pending changes in key order; nullopt deletes the key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    mutable std::set<std::string, std::less<>> warnedKeys_;
};

} // namespace jp
