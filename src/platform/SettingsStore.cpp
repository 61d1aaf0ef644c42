#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/Assert.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace jp {

namespace {

// Marks our files in the SQLite header ("JPST"), so another program's database is never
// read as a profile. The same number appears in the creating PRAGMA below.
constexpr int64_t applicationId = 1246778196;
constexpr int64_t schemaVersion = 1;

constexpr const char* createSchemaSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "PRAGMA application_id = 1246778196;"
    "PRAGMA user_version = 1;";

enum class Verdict { Usable, Damaged, Unusable };

// Only these codes say the bytes themselves are wrong; anything else (busy, no access,
// no space, I/O) is a problem of the moment, and the file must stay where it is.
Verdict verdictOf(int resultCode) {
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return Verdict::Damaged;
    default: return Verdict::Unusable;
    }
}

// Steps a statement once and makes it ready for the next use.
int runOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string quoted(const std::filesystem::path& path) {
    // Built by appending: g++ 12 warns falsely about "\"" + string in release builds.
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

SettingsStore* currentStore = nullptr;

} // namespace

struct SettingsStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    std::filesystem::path file;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ~Database() {
        for (sqlite3_stmt* statement : {begin, commit, rollback, upsert, remove, removeAll, selectAll}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    int prepare(const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    }

    // A single-number query (a PRAGMA or a count) into `out`.
    int queryInt(const char* sql, int64_t& out) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                out = sqlite3_column_int64(statement, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    }

    void rollbackIfOpen() {
        if (db && !sqlite3_get_autocommit(db)) runOnce(rollback);
    }

    // Opens the file and reads every value. `problem` says what went wrong otherwise.
    // Nothing in a file that turns out not to be ours is changed, so that moving it
    // aside keeps it exactly as it was.
    Verdict open(const std::filesystem::path& path, int busyTimeoutMs, Values& values, std::string& problem) {
        file = path;
        const Verdict header = checkHeader(problem);
        if (header != Verdict::Usable) return header;
        std::error_code ec;
        const bool hadJournal = std::filesystem::exists(file.string() + "-wal", ec);
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, busyTimeoutMs);
            rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) rc = prepare("BEGIN IMMEDIATE", begin);
        if (rc == SQLITE_OK) rc = prepare("COMMIT", commit);
        if (rc == SQLITE_OK) rc = prepare("ROLLBACK", rollback);
        // Taking the write lock now also shows at once whether the file can be written.
        if (rc == SQLITE_OK) rc = runOnce(begin);
        Verdict verdict = Verdict::Usable;
        if (rc != SQLITE_OK) {
            problem = lastError();
            verdict = verdictOf(rc);
        } else {
            verdict = checkSchema(values, problem);
        }
        if (verdict == Verdict::Usable) {
            rc = runOnce(commit);
            if (rc != SQLITE_OK) {
                problem = lastError();
                verdict = verdictOf(rc);
            }
        }
        if (verdict != Verdict::Usable) {
            rollbackIfOpen();
            // A journal that was beside a damaged file stays as it is and moves aside
            // with it; one that only this opening made is dropped on close.
            if (db && hadJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            return verdict;
        }
        // WAL lets one copy of the game read while another saves. Where the file system
        // cannot share memory the file stays in rollback mode: still safe, only slower.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        return Verdict::Usable;
    }

    // Before SQLite sees the file: SQLite itself would drop the journal beside a file too
    // short to be a database, and the journal must move aside with the file instead.
    Verdict checkHeader(std::string& problem) const {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return Verdict::Usable;
        static constexpr char magic[] = "SQLite format 3";
        char header[sizeof magic] = {};
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            problem = "it cannot be read";
            return Verdict::Unusable;
        }
        const size_t got = std::fread(header, 1, sizeof header, in);
        std::fclose(in);
        // The magic text includes its terminating zero byte.
        if (got != sizeof header || std::memcmp(header, magic, sizeof magic) != 0) {
            problem = "it is not an SQLite database";
            return Verdict::Damaged;
        }
        return Verdict::Usable;
    }

    // Inside the opening transaction: the file holds our table (created here when the
    // database is new), is whole, and its values are read.
    Verdict checkSchema(Values& values, std::string& problem) {
        Verdict verdict = checkIntegrity(problem);
        if (verdict != Verdict::Usable) return verdict;
        int64_t id = 0;
        int64_t version = 0;
        int64_t objects = 0;
        int rc = queryInt("PRAGMA application_id", id);
        if (rc == SQLITE_OK) rc = queryInt("PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = queryInt("SELECT count(*) FROM sqlite_schema", objects);
        if (rc != SQLITE_OK) {
            problem = lastError();
            return verdictOf(rc);
        }
        if (objects == 0 && (id == 0 || id == applicationId)) {
            rc = sqlite3_exec(db, createSchemaSql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                problem = lastError();
                return verdictOf(rc);
            }
        } else if (id != applicationId) {
            problem = "it is not a Jetpurr settings store";
            return Verdict::Damaged;
        } else if (version > schemaVersion) {
            problem = "it was written by a newer version of the game";
            return Verdict::Unusable;
        }
        rc = prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     upsert);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM settings WHERE key = ?1", remove);
        if (rc == SQLITE_OK) rc = prepare("DELETE FROM settings", removeAll);
        if (rc == SQLITE_OK) rc = prepare("SELECT key, value FROM settings", selectAll);
        if (rc != SQLITE_OK) {
            // Our mark on a file without our table: the schema is broken, not the moment.
            problem = lastError();
            return (rc & 0xff) == SQLITE_ERROR ? Verdict::Damaged : verdictOf(rc);
        }
        rc = readAll(values);
        if (rc != SQLITE_OK) {
            problem = lastError();
            return verdictOf(rc);
        }
        return Verdict::Usable;
    }

    Verdict checkIntegrity(std::string& problem) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        std::string firstLine;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            firstLine = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            problem = lastError();
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW) return verdictOf(rc);
        if (firstLine != "ok") {
            problem = "integrity check: " + firstLine;
            return Verdict::Damaged;
        }
        return Verdict::Usable;
    }

    // Every row into `values`. A row we could not have written (a value that is neither a
    // 32-bit integer nor text) is left in the file and reads as a missing key.
    int readAll(Values& values) {
        values.clear();
        int rc;
        while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 0)));
            const int type = sqlite3_column_type(selectAll, 1);
            const int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(selectAll, 1) : 0;
            if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
            } else if (type == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 1));
                values.insert_or_assign(std::move(key),
                                        std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 1))));
            } else {
                Log::warning("settings store: ignoring \"" + key + "\" in " + quoted(file) +
                             ": its value is neither a 32-bit integer nor text");
            }
        }
        sqlite3_reset(selectAll);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int applyOne(const std::string& key, const std::optional<Value>& change) {
        if (!change) {
            bindText(remove, 1, key);
            return runOnce(remove);
        }
        bindText(upsert, 1, key);
        if (const int32_t* number = std::get_if<int32_t>(&*change)) {
            sqlite3_bind_int(upsert, 2, *number);
        } else {
            bindText(upsert, 2, std::get<std::string>(*change));
        }
        return runOnce(upsert);
    }

    // One IMMEDIATE transaction: the changes, then the whole table read back into
    // `values`. Nothing is left half done: any failure rolls everything back.
    bool save(const std::map<std::string, std::optional<Value>, std::less<>>& changes, bool deleteAllFirst,
              Values& values, std::string& problem) {
        int rc = runOnce(begin);
        if (rc == SQLITE_OK && deleteAllFirst) rc = runOnce(removeAll);
        for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
            rc = applyOne(it->first, it->second);
        }
        if (rc == SQLITE_OK) rc = readAll(values);
        if (rc == SQLITE_OK) rc = runOnce(commit);
        if (rc == SQLITE_OK) return true;
        problem = lastError();
        rollbackIfOpen();
        return false;
    }
};

namespace {

// "<name>.damaged-YYYYMMDD-HHMMSS", with "-1", "-2"... when that name is taken. The
// journal files beside it go along, so that a fresh store never replays a stale journal.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& problem) {
    const DateTime t = Clock::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::error_code ec;
    aside = base;
    for (int counter = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++counter) {
        if (counter > 9999) {
            problem = "every name for the damaged copy is taken";
            return false;
        }
        aside = base + "-" + std::to_string(counter);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) continue;
        std::filesystem::rename(journal, aside.string() + suffix, ec);
        if (ec) {
            problem = "moving " + quoted(journal) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& path, int busyTimeoutMs) {
    auto inMemory = [&path](const std::string& why) {
        Log::error("settings store: cannot use " + quoted(path) + " (" + why +
                   "); playing with an in-memory store, progress will not be saved");
        return openInMemory();
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return inMemory("cannot create its folder: " + ec.message());
    }
    if (std::filesystem::is_directory(path, ec)) return inMemory("a folder is in the way");

    auto database = std::make_unique<Database>();
    Values values;
    std::string problem;
    Verdict verdict = database->open(path, busyTimeoutMs, values, problem);
    if (verdict == Verdict::Damaged) {
        // Closed before the move, so no connection writes into the moved file.
        database.reset();
        std::filesystem::path aside;
        std::string moveProblem;
        if (!moveAside(path, aside, moveProblem)) {
            return inMemory(problem + "; it could not be moved aside: " + moveProblem);
        }
        Log::warning("settings store: " + quoted(path) + " is damaged (" + problem + "); moved it to " +
                     quoted(aside) + " and started a fresh store");
        database = std::make_unique<Database>();
        verdict = database->open(path, busyTimeoutMs, values, problem);
    }
    if (verdict != Verdict::Usable) return inMemory(problem);
    return std::unique_ptr<SettingsStore>(new SettingsStore(path, std::move(database), std::move(values)));
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, {}));
}

SettingsStore::SettingsStore(std::filesystem::path path, std::unique_ptr<Database> database, Values values)
    : path_(std::move(path)), database_(std::move(database)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() {
    if (currentStore == this) currentStore = nullptr;
    if (!save()) Log::error("settings store: the last changes to " + quoted(path_) + " are lost: saving on exit failed");
}

SettingsStore& SettingsStore::current() {
    JP_ASSERT(currentStore != nullptr,
              "no current settings store: the app (or the test) must call SettingsStore::setCurrent first");
    return *currentStore;
}

bool SettingsStore::hasCurrent() { return currentStore != nullptr; }

void SettingsStore::setCurrent(SettingsStore* store) { currentStore = store; }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int32_t* number = std::get_if<int32_t>(&it->second)) return *number;
    warnMismatch(key, "an integer");
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    warnMismatch(key, "a string");
    return std::string(defaultValue);
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), Value(value));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    pending_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SettingsStore::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SettingsStore::deleteAll() {
    values_.clear();
    // Earlier changes have no effect once every key goes; changes made from here on are applied
    // after the deletion.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SettingsStore::save() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (database_) {
        Values fresh;
        std::string problem;
        if (!database_->save(pending_, pendingDeleteAll_, fresh, problem)) {
            const size_t changes = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
            Log::warning("settings store: could not save " + quoted(path_) + " (" + problem + "); keeping " +
                         std::to_string(changes) + " changes for the next save");
            return false;
        }
        values_ = std::move(fresh);
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

bool SettingsStore::isPersistent() const { return database_ != nullptr; }

const std::filesystem::path& SettingsStore::path() const { return path_; }

void SettingsStore::warnMismatch(std::string_view key, const char* expected) const {
    // The key is remembered whichever type was asked for, so it is reported once in the store's
    // lifetime.
    if (warnedKeys_.find(key) != warnedKeys_.end()) return;
    warnedKeys_.emplace(key);
    Log::warning("settings store: \"" + std::string(key) + "\" does not hold " + expected + "; reading the default");
}

} // namespace jp
