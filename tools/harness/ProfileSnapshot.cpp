/*
 * Opens a profile database, checks its integrity and copies its settings rows into a map of
 * strings. Each stage runs only if the one before it succeeded, and a failure leaves its reason in
 * `problem`. Callers should check ok() before trusting a value.
 */
#include "ProfileSnapshot.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace jp::harness {

ProfileSnapshot ProfileSnapshot::read(const std::filesystem::path& file) {
    ProfileSnapshot snapshot;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        snapshot.problem = "there is no profile file";
        return snapshot;
    }
    sqlite3* db = nullptr;
    // Read-write, as the game opens it: only then does SQLite replay a hot journal.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the message and
        // must still be closed; closing a null one does nothing.
        snapshot.problem = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return snapshot;
    }
    // Waits up to five seconds for a lock held by another connection.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        snapshot.integrity = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        snapshot.problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    if (snapshot.integrity == "ok") {
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &statement, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(statement, 0);
                const unsigned char* value = sqlite3_column_text(statement, 1);
                snapshot.values[key ? reinterpret_cast<const char*>(key) : ""] =
                    value ? reinterpret_cast<const char*>(value) : "";
            }
            // The loop also ends on an error, so only SQLITE_DONE proves that every row was read.
            // After an error the rows already copied stay in `values`, but ok() is false.
            snapshot.opened = rc == SQLITE_DONE;
            if (!snapshot.opened) snapshot.problem = sqlite3_errmsg(db);
        } else {
            snapshot.problem = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return snapshot;
}

int64_t ProfileSnapshot::integer(const std::string& key) const {
    const auto found = values.find(key);
    // Text that does not start with a number also gives 0.
    return found == values.end() ? 0 : std::strtoll(found->second.c_str(), nullptr, 10);
}

int countDamagedCopies(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened counts as 0 instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++count;
    }
    return count;
}

} // namespace jp::harness
