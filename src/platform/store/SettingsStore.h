#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <functional>
#include <string_view>
#include <variant>

#include "platform/store/SettingsChange.h"
#include "platform/store/SettingsTransaction.h"

namespace jp {

// The player's persistent key-value store: 64-bit integers and strings (arbitrary UTF-8,
// keys too) kept in one SQLite file. Writes wait in memory until save(); reads see them at
// once and never touch the disk, so reading is cheap enough for every frame. Several
// copies of the game may share one file: each save takes the file's write lock for a
// moment, applies what this copy changed (not what it last read: see the writes below)
// to what the file holds then, and reads back what is there. What must hold together (a
// price and its goods) goes through transact(), which decides on what the file holds.
// Main thread only.
class SettingsStore {
public:
    static constexpr int defaultBusyTimeoutMs = 5000;

    enum class Type { Integer, String };
    // How a transact() ended.
    enum class Outcome {
        Committed, // the body accepted and its changes are in the file
        Refused,   // the body refused: none of its changes were written
        Failed,    // the file stayed locked or failed: nothing of the body was written
        Kept,      // as Failed, but the body ran on this copy's values and its changes
                   // wait for the next save (transact's keepIfFailed)
    };
    // The type each known key must hold.
    using KeyTypes = std::map<std::string, Type, std::less<>>;

    // Opens the store at `path`, creating the file and its parent folders. Never fails:
    // a damaged file (not a database, truncated, another program's database, a failed
    // integrity check) is renamed to "<name>.damaged-YYYYMMDD-HHMMSS" beside it, with its
    // journal files, and a fresh store starts (a warning names both paths); a file that
    // cannot be used (a folder in the way, not a regular file, no access, a folder it may
    // not write into, read-only, locked longer than
    // `busyTimeoutMs`, written by a newer game) leaves it untouched and gives an
    // in-memory store that saves nothing (one error); a read-only file's values are read
    // into it. A key of `keyTypes` holding
    // another type is converted where nothing is lost (with a warning); otherwise the
    // file is first copied aside like a damaged one, and the key is dropped so that its
    // default applies. The caller owns the store.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path,
                                               int busyTimeoutMs = defaultBusyTimeoutMs, const KeyTypes& keyTypes = {});
    // A store kept in memory only, empty at start (headless runs, tests of game code).
    static std::unique_ptr<SettingsStore> openInMemory();
    // A store kept in memory because its file has nowhere to go: unlike openInMemory(),
    // what changes in it counts as unsaved (hasUnsavedChanges), as in the stand-in that
    // open() gives for a file it cannot use. The caller says why.
    static std::unique_ptr<SettingsStore> openWithNowhereToSave();

    // Saves what is pending, as a clean exit should; an error says so if that fails.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // The integer under `key`, or `defaultValue` when the key is missing or holds a string
    // (a mismatch is warned once per key).
    int64_t getInt(std::string_view key, int64_t defaultValue = 0) const;
    // The string under `key`, or `defaultValue` when the key is missing or holds an
    // integer (a mismatch is warned once per key).
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // The same, into `out`, reusing its storage: a value no longer than one out held
    // before allocates nothing (a screen that reads the store as it shows, in play).
    void getStringInto(std::string_view key, std::string& out, std::string_view defaultValue = {}) const;
    // Pending until save(); replaces whatever the key held, also what another copy saved
    // meanwhile: this copy's last write counts.
    void setInt(std::string_view key, int64_t value);
    void setString(std::string_view key, std::string_view value);
    // Pending until save(), then added to what the file holds (a missing key, or one
    // holding a string, starts from 0), stopping at the 64-bit limits.
    void addToInt(std::string_view key, int64_t amount);
    // Pending until save(), then kept only if larger than what the file holds.
    void raiseInt(std::string_view key, int64_t value);
    // A first-launch default: nothing when the key is there; otherwise pending until
    // save(), which writes it only if the file has no such key either.
    void setDefaultInt(std::string_view key, int64_t value);
    void setDefaultString(std::string_view key, std::string_view value);
    // Pending until save(); a missing key is no error.
    void deleteKey(std::string_view key);
    // Every key, pending until save() like any write; later writes land after it.
    void deleteAll();
    // Commits every pending change in one IMMEDIATE transaction, all or nothing, and
    // takes in what other copies of the game saved meanwhile. A file found damaged is
    // moved aside as at opening and the store's current values go into a fresh file.
    // False when the file stayed locked or failed: a warning says why and the changes
    // stay pending for the next save. An in-memory store has nothing to commit and
    // returns true.
    bool save();
    // One IMMEDIATE transaction for what must hold together: what is pending is applied
    // first, then `body` sees the values the file holds now (no other copy can change
    // them meanwhile), checks and writes, and accepts (true) or refuses (false). One
    // commit takes the pending changes and, when accepted, the body's; then reads see
    // the file. Refused: the pending changes are saved and the body's dropped. Failed
    // (locked, I/O, damage as at save()): nothing is written, the pending changes stay
    // pending and the body's are dropped; a warning says why. `body` runs at most once
    // on the file (and once more on this copy's values, see keepIfFailed) and must not
    // touch the store itself. An in-memory store runs it on its own values. With `keepIfFailed` (goods already earned, nothing to pay), a
    // failure runs `body` once more, on what this copy reads, and keeps what it accepts
    // pending like any write (Kept): nothing earned is lost.
    Outcome transact(const std::function<bool(SettingsTransaction&)>& body, bool keepIfFailed = false);

    // False for an in-memory store (opened so, or the fallback of open()).
    bool isPersistent() const;
    // True when changes made since opening have not reached the file: still pending on a
    // file, or made at all when the file could not be used. Never for a store opened in
    // memory on purpose.
    bool hasUnsavedChanges() const;
    // The file; empty for an in-memory store.
    const std::filesystem::path& path() const;

private:
    // The file's connection and prepared statements; defined with the store.
    struct Database;
    using Value = SettingsValue;
    using Values = SettingsValues;
    using Changes = SettingsChanges;

    SettingsStore(std::filesystem::path path, std::unique_ptr<Database> database, Values values);
    // The in-memory store that stands in for a file that cannot be used, starting with
    // what could be read of it.
    static std::unique_ptr<SettingsStore> standIn(const std::filesystem::path& path, const std::string& why,
                                                  Values values = {});
    // Applies `change` to what reads see, and adds it to what the next save applies.
    void change(std::string_view key, const SettingsChange& change);
    // `body` on what this copy reads; what it accepts becomes pending.
    bool runOnOwnValues(const std::function<bool(SettingsTransaction&)>& body);
    // The warning of a save that did not reach the file.
    void warnNotSaved(const std::string& problem) const;
    // A save that met damage: the file goes aside and the current values into a fresh one.
    bool saveIntoFreshFile(const std::string& problem);
    // Once per key, so that a reader in a frame loop does not flood the log.
    void warnMismatch(std::string_view key, const char* expected) const;

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;
    // What reads see: the file as of the last save or the opening, with pending changes.
    Values values_;
    // Pending changes in key order.
    Changes pending_;
    bool pendingDeleteAll_ = false;
    KeyTypes keyTypes_;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
    // Standing in for a file that could not be used, and changed since.
    bool standingIn_ = false;
    bool changedWhileStandingIn_ = false;
    mutable std::set<std::string, std::less<>> warnedKeys_;
};

} // namespace jp
