/*
 * Keeps the store's values in an SQLite file: it opens and checks the file, reads it whole, and
 * writes changes in one transaction at a time. Opening looks at the file header, connects, takes
 * the write lock, runs the integrity, schema and type checks under that lock, commits, and then
 * asks for WAL. A save applies pending changes to what the file holds at that moment and reads
 * everything back before committing. SQLite result codes become a verdict: damage leads to moving
 * the file aside and starting afresh, while other trouble leaves it in place. The prepared
 * statements are shared, so each use must reset its statement before the next.
 */
#include "platform/store/SettingsStoreDatabase.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"

namespace jp {

namespace {

// Marks our files in the SQLite header ("JPST"), so another program's database is never
// read as a profile. The same number appears in the creating PRAGMA below.
constexpr int64_t applicationId = 1246778196;
// Compared with the file's user_version: a higher number makes the file Unusable, an equal or
// lower one is read as it is. It must agree with the number in the creating SQL below.
constexpr int64_t schemaVersion = 1;

// Runs inside the transaction that open() has begun, so the table and both marks appear together
// or not at all. The value column has no declared type, so SQLite keeps integers and text as they
// were bound instead of converting them.
constexpr const char* createSchemaSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "PRAGMA application_id = 1246778196;"
    "PRAGMA user_version = 1;";

// Steps a statement once and makes it ready for the next use.
int runOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // The result is taken before this, because the reset ends the step. Clearing the bindings then
    // drops the pointers bindText left in the statement, whose text belongs to the caller.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive and
// unchanged until the statement is cleared. The length is passed explicitly, so text with a zero
// byte inside is bound whole.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// "<name>.damaged-YYYYMMDD-HHMMSS", with "-1", "-2"... when that name is taken.
bool asideName(const std::filesystem::path& file, std::filesystem::path& aside, std::string& problem) {
    const DateTime t = Clock::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::error_code ec;
    aside = base;
    // symlink_status does not follow links, so a dangling link counts as a taken name too. The
    // plain name is tried first, then "-1" up to "-9999", before giving up.
    for (int counter = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++counter) {
        if (counter > 9999) {
            problem = "every name for the damaged copy is taken";
            return false;
        }
        aside = base + "-" + std::to_string(counter);
    }
    return true;
}

// A value of the wrong type turned into the right one, where that loses nothing: the
// text of a 64-bit integer as written by the game, a whole real in range, an integer as
// text. False otherwise.
bool convertLosslessly(sqlite3_stmt* row, SettingsStore::Type wanted, SettingsValue& out) {
    // The type is asked before any column call that could convert the value in place, after which
    // SQLite no longer defines it. describe() may read the same row earlier because it fetches
    // integers, reals and text in their own type.
    const int type = sqlite3_column_type(row, 0);
    if (wanted == SettingsStore::Type::String) {
        if (type != SQLITE_INTEGER) return false;
        out = std::to_string(sqlite3_column_int64(row, 0));
        return true;
    }
    if (type == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(row, 0);
        // 2^63 itself is a double, but one past the largest integer.
        constexpr double top = 9223372036854775808.0;
        // 500.0 passes and 2.5 does not; NaN fails the first comparison because it differs from
        // itself, and the infinities fail the range. The range must be checked before the cast,
        // which is undefined for a real that does not fit.
        if (std::trunc(real) != real || real < -top || real >= top) return false;
        out = static_cast<int64_t>(real);
        return true;
    }
    if (type != SQLITE_TEXT) return false;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string_view digits(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    int64_t number = 0;
    const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must parse and print back the same. "500" passes; "12abc" stops early,
    // "9223372036854775808" is out of range, and "007" parses as 7 but prints as "7", so
    // converting it would lose the zeros.
    if (failure != std::errc() || stop != digits.data() + digits.size() || std::to_string(number) != digits) {
        return false;
    }
    out = number;
    return true;
}

// "the text \"500\"", "the real 2.5", "an integer", for the warnings.
std::string describe(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: return "the integer " + std::to_string(sqlite3_column_int64(row, 0));
    case SQLITE_FLOAT: {
        char text[32];
        // Seventeen significant digits are enough to tell any two doubles apart, so a value just
        // beside a whole number does not look whole in the warning.
        std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(row, 0));
        return std::string("the real ") + text;
    }
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string_view stored(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        return "the text \"" + FaultText::quote(stored) + "\"";
    }
    default: return "bytes";
    }
}

} // namespace

// Statements go before the connection, since sqlite3_close refuses to close while one is still
// alive. Finalizing null does nothing, so an opening that stopped halfway is cleaned up the same
// way.
SettingsStore::Database::~Database() {
    for (sqlite3_stmt* statement : {begin, commit, rollback, upsert, remove, removeAll, selectAll, selectOne}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

// Call it before a rollback or other work on the connection, which would replace the error it
// reads.
std::string SettingsStore::Database::lastError() const {
    if (!db) return "out of memory";
    std::string message = sqlite3_errmsg(db);
    // SQLite says "disk I/O error" for a full disk as for a failing one, and for a failed
    // read as for a failed flush; the operation and the system's reason tell the player
    // which. The reason only after a failed file operation: SQLite does not clear it.
    const int extended = sqlite3_extended_errcode(db);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int code = extended & 0xff;
    switch (extended) {
    case SQLITE_IOERR_WRITE: message += ": writing failed"; break;
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: message += ": reading failed"; break;
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC: message += ": the disk did not confirm the write (fsync failed)"; break;
    default: break;
    }
    const int reason = sqlite3_system_errno(db);
    if ((code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN) && reason != 0) {
        message += ": ";
        message += std::strerror(reason);
    }
    return message;
}

// Tries at most twice: a file still not usable after one move gives null, so a failing disk cannot
// cause an endless chain of moves. On null, `problem` says why, and `values` may still hold what a
// read-only file contained. `afterMove` ends the warning's sentence.
std::unique_ptr<SettingsStore::Database> SettingsStore::Database::openMovingDamageAside(
    const std::filesystem::path& path, int busyTimeoutMs, const KeyTypes& keyTypes, Values& values,
    std::string& problem, const char* afterMove) {
    auto database = std::make_unique<Database>();
    Verdict verdict = database->open(path, busyTimeoutMs, keyTypes, values, problem);
    if (verdict == Verdict::Damaged) {
        // Closed before the move, so no connection writes into the moved file.
        database.reset();
        std::filesystem::path aside;
        std::string moveProblem;
        if (!moveAside(path, aside, moveProblem)) {
            problem += "; it could not be moved aside: " + moveProblem;
            return nullptr;
        }
        Log::warning("settings store: " + quoted(path) + " is damaged (" + problem + "); moved it to " +
                     quoted(aside) + " and " + afterMove);
        database = std::make_unique<Database>();
        verdict = database->open(path, busyTimeoutMs, keyTypes, values, problem);
    }
    if (verdict != Verdict::Usable) return nullptr;
    return database;
}

// `out` is overwritten without finalizing what it held, so each statement member may be prepared
// only once in the life of a Database. The persistent flag tells SQLite that the statement will be
// kept and reused.
int SettingsStore::Database::prepare(const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
}

// For queries that give one row. With no row it returns SQLITE_DONE, which callers comparing with
// SQLITE_OK take as a failure, and `out` keeps its old value.
int SettingsStore::Database::queryInt(const char* sql, int64_t& out) {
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

// SQLite ends the transaction by itself after some errors, such as a full disk, and a ROLLBACK
// would then fail; autocommit being off shows that one is still open. The rollback statement is
// ready by then, because open() prepares it before it first runs begin.
void SettingsStore::Database::rollbackIfOpen() {
    if (db && !sqlite3_get_autocommit(db)) runOnce(rollback);
}

// Meant for a new Database, once. After any verdict but Usable the connection may still be open,
// and the caller is expected to drop the object.
SettingsStore::Database::Verdict SettingsStore::Database::open(const std::filesystem::path& path, int busyTimeoutMs,
                                                               const KeyTypes& keyTypes, Values& values,
                                                               std::string& problem) {
    file = path;
    const Verdict header = checkHeader(problem);
    if (header != Verdict::Usable) return header;
    std::error_code ec;
    // Asked before SQLite opens the file, since SQLite may create a "-wal" of its own and the two
    // could not be told apart later.
    const bool hadJournal = std::filesystem::exists(file.string() + "-wal", ec);
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite opens a file it may not write for reading only, and only its first write
    // would fail: every save of the game would then be lost.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
        problem = "the file is read-only";
        // Its values are still the player's: the game shows them and only saves nothing.
        if (prepare("SELECT key, value FROM settings", selectAll) != SQLITE_OK || readAll(values) != SQLITE_OK) {
            // A read that broke off may have filled in some keys already; showing none is better
            // than showing a part as if it were the whole.
            values.clear();
        }
        return Verdict::Unusable;
    }
    if (rc == SQLITE_OK) {
        // Set before the first lock is taken, so that begin waits this long for another copy of
        // the game instead of failing at once.
        sqlite3_busy_timeout(db, busyTimeoutMs);
        // This setting belongs to the connection, not the file, so each opening sets it, and it
        // must come before the transaction because SQLite refuses to change it inside one. FULL
        // makes a commit in WAL mode wait until the journal is flushed to disk.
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
        // Under the write lock, two copies starting on the same new file cannot both create the
        // table: the second waits, then finds it there.
        verdict = checkSchema(keyTypes, values, problem);
    }
    if (verdict == Verdict::Usable) {
        // Makes a newly created table and any type corrections permanent. It also has to end the
        // transaction before the journal mode changes below, as SQLite cannot switch to WAL inside
        // one.
        rc = runOnce(commit);
        if (rc != SQLITE_OK) {
            problem = lastError();
            verdict = verdictOf(rc);
        }
    }
    if (verdict != Verdict::Usable) {
        // Undoes a table creation or type corrections made before the failure, so an opening that
        // fails leaves the stored values as they were.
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

SettingsStore::Database::Verdict SettingsStore::Database::checkHeader(std::string& problem) const {
    std::error_code ec;
    // A pipe would hold the opening below until something wrote into it; a device or a
    // socket holds no profile either, and none of them can be moved aside as damaged.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem = "it is not a regular file";
        return Verdict::Unusable;
    }
    // An empty file is a valid empty database to SQLite, so it goes on to checkSchema, which
    // creates the table. Without this exception the magic text would be missing and the file would
    // be called damaged.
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

// Needs the write transaction open() has begun. The order counts: integrity before any content is
// believed, the table before the statements that name it, and type corrections before the final
// read, so that `values` already contains them.
SettingsStore::Database::Verdict SettingsStore::Database::checkSchema(const KeyTypes& keyTypes, Values& values,
                                                                      std::string& problem) {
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
    // 0 is the id of a database that nobody marked. With no tables such a file is taken as new;
    // with tables it belongs to something else and falls to the next branch.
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
    if (rc == SQLITE_OK) rc = prepare("SELECT value FROM settings WHERE key = ?1", selectOne);
    if (rc != SQLITE_OK) {
        // Our mark on a file without our table: the schema is broken, not the moment.
        problem = lastError();
        // Preparing against a missing table or column gives plain SQLITE_ERROR, which verdictOf
        // would count as Unusable; here it means damage. A lock or an I/O failure has its own code
        // and still goes through verdictOf.
        return (rc & 0xff) == SQLITE_ERROR ? Verdict::Damaged : verdictOf(rc);
    }
    const Verdict types = checkTypes(keyTypes, problem);
    if (types != Verdict::Usable) return types;
    rc = readAll(values);
    if (rc != SQLITE_OK) {
        problem = lastError();
        return verdictOf(rc);
    }
    return Verdict::Usable;
}

SettingsStore::Database::Verdict SettingsStore::Database::checkIntegrity(std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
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

// First only reads and collects corrections, then copies the file if a value must be dropped, and
// only then writes. For a key that must be an integer, the text "500" becomes 500 without a copy,
// while "abc" has the file copied and the key deleted. A missing key needs no correction.
SettingsStore::Database::Verdict SettingsStore::Database::checkTypes(const KeyTypes& keyTypes, std::string& problem) {
    std::vector<std::pair<std::string, std::optional<Value>>> fixes;
    std::vector<std::string> notes;
    bool dropping = false;
    for (const auto& [key, wanted] : keyTypes) {
        bindText(selectOne, 1, key);
        const int rc = sqlite3_step(selectOne);
        if (rc == SQLITE_ROW && !holds(selectOne, wanted)) {
            Value converted;
            const std::string held = "\"" + key + "\" in " + quoted(file) + " held " + describe(selectOne);
            if (convertLosslessly(selectOne, wanted, converted)) {
                fixes.emplace_back(key, converted);
                notes.push_back(held + "; read it as " + (wanted == Type::Integer ? "that integer" : "that text"));
            } else {
                fixes.emplace_back(key, std::nullopt);
                notes.push_back(held + ", not " + (wanted == Type::Integer ? "an integer" : "a string") +
                                "; its default replaces it");
                dropping = true;
            }
        }
        // Only after describe and convertLosslessly have read the row, which the reset takes away;
        // and before the next key, because SQLite refuses to bind to a statement that is still
        // running.
        sqlite3_reset(selectOne);
        sqlite3_clear_bindings(selectOne);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            problem = lastError();
            return verdictOf(rc);
        }
    }
    std::filesystem::path aside;
    // Comes before the first correction is written, so the copy holds the values as they were
    // found. If it fails, nothing is dropped and the file counts as Unusable.
    if (dropping && !copyAside(aside, problem)) {
        problem = "a value of the wrong type, and the file could not be copied aside: " + problem;
        return Verdict::Unusable;
    }
    // An empty correction makes write() delete the key. These writes belong to the transaction of
    // open(), so a failure partway undoes the earlier ones too.
    for (const auto& [key, value] : fixes) {
        const int rc = write(key, value);
        if (rc != SQLITE_OK) {
            problem = lastError();
            return verdictOf(rc);
        }
    }
    for (const std::string& note : notes) {
        const std::string kept = dropping ? "; kept the file as " + quoted(aside) : std::string();
        Log::warning("settings store: " + note + kept);
    }
    return Verdict::Usable;
}

// A real or a blob matches neither type, so even a stored 5.0 does not count as an integer here
// and goes through conversion.
bool SettingsStore::Database::holds(sqlite3_stmt* row, Type wanted) {
    const int type = sqlite3_column_type(row, 0);
    return type == (wanted == Type::String ? SQLITE_TEXT : SQLITE_INTEGER);
}

// Recent commits may still be only in the "-wal" file, so it is copied too, under the name SQLite
// looks for beside the copy. On failure both partial copies are removed, after the message is
// taken, because the removals reuse `ec`.
bool SettingsStore::Database::copyAside(std::filesystem::path& aside, std::string& problem) const {
    if (!asideName(file, aside, problem)) return false;
    std::error_code ec;
    std::filesystem::copy_file(file, aside, ec);
    const std::filesystem::path journal = file.string() + "-wal";
    if (!ec && std::filesystem::exists(journal)) std::filesystem::copy_file(journal, aside.string() + "-wal", ec);
    if (!ec) return true;
    problem = ec.message();
    std::filesystem::remove(aside, ec);
    std::filesystem::remove(aside.string() + "-wal", ec);
    return false;
}

// Replaces everything in `values`; after an error they hold only the rows read so far, so the
// caller must check the result. A key whose value is a real or a blob is left in the file but not
// shown to readers.
int SettingsStore::Database::readAll(Values& values) {
    values.clear();
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
        // The text is fetched before its size, so the byte count is that of the UTF-8 form, and a
        // key with a zero byte inside stays whole.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 0)));
        const int type = sqlite3_column_type(selectAll, 1);
        if (type == SQLITE_INTEGER) {
            values.insert_or_assign(std::move(key), static_cast<int64_t>(sqlite3_column_int64(selectAll, 1)));
        } else if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 1));
            values.insert_or_assign(std::move(key),
                                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 1))));
        } else {
            Log::warning("settings store: ignoring \"" + FaultText::quote(key) + "\" in " + quoted(file) +
                         ": its value is neither an integer nor text");
        }
    }
    sqlite3_reset(selectAll);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// `value` ends up empty for a missing key and also for one holding a real or a blob, so a change
// is applied to both as if nothing were stored. Either way the result is SQLITE_OK.
int SettingsStore::Database::readOne(const std::string& key, std::optional<Value>& value) {
    bindText(selectOne, 1, key);
    const int rc = sqlite3_step(selectOne);
    value.reset();
    if (rc == SQLITE_ROW) {
        const int type = sqlite3_column_type(selectOne, 0);
        if (type == SQLITE_INTEGER) {
            value = static_cast<int64_t>(sqlite3_column_int64(selectOne, 0));
        } else if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectOne, 0));
            value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectOne, 0)));
        }
    }
    sqlite3_reset(selectOne);
    sqlite3_clear_bindings(selectOne);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// No value means delete, and deleting a missing key succeeds. The bound pointers refer to the
// arguments, which outlive runOnce, where they are cleared.
int SettingsStore::Database::write(const std::string& key, const std::optional<Value>& value) {
    if (!value) {
        bindText(remove, 1, key);
        return runOnce(remove);
    }
    bindText(upsert, 1, key);
    if (const int64_t* number = std::get_if<int64_t>(&*value)) {
        sqlite3_bind_int64(upsert, 2, *number);
    } else {
        bindText(upsert, 2, std::get<std::string>(*value));
    }
    return runOnce(upsert);
}

// Reads each key again and works the change out on that, not on what this copy last saw. A pending
// add of 5 over a stored 120 gives 125, even if this copy had read 100. It needs the write lock,
// or another copy could write between the read and the write. The first error stops it.
int SettingsStore::Database::apply(const Changes& changes) {
    int rc = SQLITE_OK;
    std::optional<Value> stored;
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        rc = readOne(it->first, stored);
        if (rc == SQLITE_OK) rc = write(it->first, it->second.applyTo(stored));
    }
    return rc;
}

// `inside` runs at most once, on values that already include the pending changes. If it returns
// null, the pending changes are still committed; the changes it points to must stay alive until
// they are applied. `values` can be trusted only on Usable: after a failed commit they show
// changes that were rolled back.
SettingsStore::Database::Verdict SettingsStore::Database::save(const Changes& changes, bool deleteAllFirst,
                                                               Values& values, std::string& problem,
                                                               const Inside& inside) {
    int rc = runOnce(begin);
    // Comes before the changes, so writes made after a deleteAll survive it.
    if (rc == SQLITE_OK && deleteAllFirst) rc = runOnce(removeAll);
    if (rc == SQLITE_OK) rc = apply(changes);
    if (rc == SQLITE_OK) rc = readAll(values);
    if (rc == SQLITE_OK && inside) {
        if (const Changes* more = inside(values); more && !more->empty()) {
            rc = apply(*more);
            // The first read does not show what `inside` added, so the values are read again for
            // the caller.
            if (rc == SQLITE_OK) rc = readAll(values);
        }
    }
    if (rc == SQLITE_OK) rc = runOnce(commit);
    if (rc == SQLITE_OK) return Verdict::Usable;
    // Taken before the rollback, which would overwrite the connection's error.
    problem = lastError();
    rollbackIfOpen();
    const Verdict verdict = verdictOf(rc);
    // The journal of a damaged file moves aside with it, as it is.
    if (verdict == Verdict::Damaged) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return verdict;
}

std::string SettingsStore::Database::quoted(const std::filesystem::path& path) {
    // Built by appending: g++ 12 warns falsely about "\"" + string in release builds.
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// Only codes that speak of the file's content count as damage; a lock, a full disk or an I/O error
// falls to the default, so trouble that may pass does not get the file moved. Extended codes are
// reduced first: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT. Callers test
// for success beforehand, since SQLITE_OK would also give Unusable.
SettingsStore::Database::Verdict SettingsStore::Database::verdictOf(int resultCode) {
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return Verdict::Damaged;
    default: return Verdict::Unusable;
    }
}

// The connection must be closed first. The main file moves before its journals, so a false result
// can also mean that it has moved already and a journal has not.
bool SettingsStore::Database::moveAside(const std::filesystem::path& file, std::filesystem::path& aside,
                                        std::string& problem) {
    if (!asideName(file, aside, problem)) return false;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    // The journals keep their suffix on the new name, so SQLite still finds them beside the moved
    // file. Left behind, an old "-journal" could be played back into the fresh file that takes
    // this name.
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

} // namespace jp
