#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jp {

// The SQLite file behind a SettingsStore: its connection, prepared statements and the
// checks that decide whether a file can be used, is damaged, or is only unusable for
// the moment. Used by the store alone.
struct SettingsStore::Database {
    enum class Verdict { Usable, Damaged, Unusable };

    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    std::filesystem::path file;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ~Database();

    std::string lastError() const;

    // An open, checked file; a damaged one is moved aside first (a warning ends with
    // `afterMove`) and a fresh one started. nullptr, with `problem`, when the file
    // cannot be used; `values` then hold what could be read of it all the same.
    static std::unique_ptr<Database> openMovingDamageAside(const std::filesystem::path& path, int busyTimeoutMs,
                                                           const KeyTypes& keyTypes, Values& values,
                                                           std::string& problem, const char* afterMove);

    int prepare(const char* sql, sqlite3_stmt*& out);

    // A single-number query (a PRAGMA or a count) into `out`.
    int queryInt(const char* sql, int64_t& out);

    void rollbackIfOpen();

    // Opens the file and reads every value. `problem` says what went wrong otherwise.
    // Nothing in a file that turns out not to be ours is changed, so that moving it
    // aside keeps it exactly as it was.
    Verdict open(const std::filesystem::path& path, int busyTimeoutMs, const KeyTypes& keyTypes, Values& values,
                 std::string& problem);

    // Before SQLite sees the file: SQLite itself would drop the journal beside a file too
    // short to be a database, and the journal must move aside with the file instead.
    Verdict checkHeader(std::string& problem) const;

    // Inside the opening transaction: the file holds our table (created here when the
    // database is new), is whole, and its values are read.
    Verdict checkSchema(const KeyTypes& keyTypes, Values& values, std::string& problem);

    // The whole check, not the quick one: only it sees an index that no longer matches its
    // table, which would fail every later save. The file is small.
    Verdict checkIntegrity(std::string& problem);

    // Each key of `keyTypes` holding another type: converted in the file where nothing is
    // lost; otherwise dropped, so that its default applies, once the whole file is copied
    // aside. A file that cannot be copied is left as it is and not used.
    Verdict checkTypes(const KeyTypes& keyTypes, std::string& problem);

    // Whether the value in the first column of `row` is of type `wanted`.
    static bool holds(sqlite3_stmt* row, Type wanted);

    // A whole copy of the file as it is now, its journal with it, under the name a
    // damaged file would get. Taken inside the write transaction, so no copy of the game
    // can change either file meanwhile (SQLite's backup cannot run inside one).
    bool copyAside(std::filesystem::path& aside, std::string& problem) const;

    // Every row into `values`. A row we could not have written (a value that is neither an
    // integer nor text) is left in the file and reads as a missing key.
    int readAll(Values& values);

    // The stored value of `key` as the store reads it (nullopt: missing, or a value we
    // could not have written).
    int readOne(const std::string& key, std::optional<Value>& value);

    int write(const std::string& key, const std::optional<Value>& value);

    // Called inside save() with what the file then holds; more changes to write in the
    // same transaction, or nullptr for none.
    using Inside = std::function<const Changes*(const Values& now)>;

    // One IMMEDIATE transaction: each change applied to what the file holds now, `inside`
    // (when given) asked about the result, its changes applied too, then the whole table
    // read back into `values`. Nothing is left half done: any failure rolls everything
    // back.
    Verdict save(const Changes& changes, bool deleteAllFirst, Values& values, std::string& problem,
                 const Inside& inside = {});
    // Each change applied to what the file holds now.
    int apply(const Changes& changes);

    // `path` in double quotes, for messages.
    static std::string quoted(const std::filesystem::path& path);
    // Only these codes say the bytes themselves are wrong; anything else (busy, no
    // access, no space, I/O) is a problem of the moment, and the file must stay where it is.
    static Verdict verdictOf(int resultCode);
    // Renames a damaged file aside (see asideName) with its journal files, so that a
    // fresh store never replays a stale journal.
    static bool moveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& problem);
};

} // namespace jp
