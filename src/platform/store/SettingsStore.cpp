/*
 * Keeps settings in memory for reading and records each change until a save hands it to the
 * database. Every write goes through change(), which updates values_ at once and merges the change
 * into pending_. A successful save replaces values_ with what the database gives back and empties
 * pending_; an ordinary failure leaves both for the next try. When the file turns out damaged, a
 * fresh one is filled from values_, and when no file can be used the store carries on in memory
 * and remembers that changes went unsaved.
 */
#include "platform/store/SettingsStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/store/SettingsStoreDatabase.h"

namespace jp {

namespace {

// Why the folder of `path` cannot take a new file, or empty when it can. SQLite names
// only the last thing it tried in a closed folder ("No such file or directory").
std::string closedFolder(const std::filesystem::path& path) {
    // A bare file name has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (access(folder.c_str(), W_OK | X_OK) == 0) return {};
    // Saved at once, since the string work that follows may change errno.
    const int reason = errno;
    return "its folder cannot be written into: " + std::string(std::strerror(reason));
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& path, int busyTimeoutMs,
                                                   const KeyTypes& keyTypes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return standIn(path, "cannot create its folder: " + ec.message());
    }
    if (std::filesystem::is_directory(path, ec)) return standIn(path, "a folder is in the way");

    // The file and its journals are made in the folder.
    const std::string folderProblem = closedFolder(path);
    // Only a missing file is given up here: one that already exists in a closed folder is still
    // opened below, for what can be read from it.
    if (!folderProblem.empty() && !std::filesystem::exists(path, ec)) return standIn(path, folderProblem);

    Values values;
    std::string problem;
    std::unique_ptr<Database> database =
        Database::openMovingDamageAside(path, busyTimeoutMs, keyTypes, values, problem, "started a fresh store");
    if (!database && !folderProblem.empty()) {
        // A file it may write fails only for want of its journals, whatever SQLite says.
        problem = access(path.c_str(), W_OK) == 0 ? folderProblem : problem + "; " + folderProblem;
    }
    if (!database) return standIn(path, problem, std::move(values));
    std::unique_ptr<SettingsStore> store(new SettingsStore(path, std::move(database), std::move(values)));
    // Kept for saveIntoFreshFile(), which opens the same path again.
    store->keyTypes_ = keyTypes;
    store->busyTimeoutMs_ = busyTimeoutMs;
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, {}));
}

// Unlike openInMemory(), this marks the store as standing in, so hasUnsavedChanges() reports
// writes that no file received.
std::unique_ptr<SettingsStore> SettingsStore::openWithNowhereToSave() {
    std::unique_ptr<SettingsStore> store(new SettingsStore({}, nullptr, {}));
    store->standingIn_ = true;
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::standIn(const std::filesystem::path& path, const std::string& why,
                                                      Values values) {
    Log::error("settings store: cannot use " + Database::quoted(path) + " (" + why +
               "); playing with an in-memory store, progress will not be saved");
    std::unique_ptr<SettingsStore> store(new SettingsStore({}, nullptr, std::move(values)));
    store->standingIn_ = true;
    return store;
}

SettingsStore::SettingsStore(std::filesystem::path path, std::unique_ptr<Database> database, Values values)
    : path_(std::move(path)), database_(std::move(database)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() {
    // The last chance for pending changes. Without a database save() succeeds, so a store in
    // memory logs nothing here.
    if (!save()) {
        Log::error("settings store: the last changes to " + Database::quoted(path_) + " are lost: saving on exit failed");
    }
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int64_t SettingsStore::getInt(std::string_view key, int64_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int64_t* number = std::get_if<int64_t>(&it->second)) return *number;
    warnMismatch(key, "an integer");
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::string text;
    getStringInto(key, text, defaultValue);
    return text;
}

void SettingsStore::getStringInto(std::string_view key, std::string& out, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        out.assign(defaultValue);
    } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
        out.assign(*text);
    } else {
        warnMismatch(key, "a string");
        out.assign(defaultValue);
    }
}

void SettingsStore::change(std::string_view key, const SettingsChange& change) {
    std::optional<Value> before;
    if (const auto it = values_.find(key); it != values_.end()) before = it->second;
    const std::optional<Value> after = change.applyTo(before);
    // Reads see the change from here on, before any save.
    if (after) {
        values_.insert_or_assign(std::string(key), *after);
    } else if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    if (const auto it = pending_.find(key); it != pending_.end()) {
        // `after` already includes both changes, as then() requires. With 10 stored, adding 3 and
        // then 4 makes values_ read 17 while pending_ holds one addition of 7.
        it->second = it->second.then(change, after);
    } else {
        pending_.emplace(std::string(key), change);
    }
}

void SettingsStore::setInt(std::string_view key, int64_t value) { change(key, SettingsChange::set(value)); }

void SettingsStore::setString(std::string_view key, std::string_view value) {
    change(key, SettingsChange::set(std::string(value)));
}

void SettingsStore::addToInt(std::string_view key, int64_t amount) { change(key, SettingsChange::add(amount)); }

void SettingsStore::raiseInt(std::string_view key, int64_t value) { change(key, SettingsChange::raise(value)); }

void SettingsStore::setDefaultInt(std::string_view key, int64_t value) {
    // A key that is already here leaves nothing pending, so setting defaults at each start does
    // not by itself cause a save.
    if (!hasKey(key)) change(key, SettingsChange::byDefault(value));
}

void SettingsStore::setDefaultString(std::string_view key, std::string_view value) {
    if (!hasKey(key)) change(key, SettingsChange::byDefault(std::string(value)));
}

// Recorded even if this copy does not know the key, because the file may have gained it since the
// last read.
void SettingsStore::deleteKey(std::string_view key) { change(key, SettingsChange::remove()); }

void SettingsStore::deleteAll() {
    values_.clear();
    // Earlier changes are moot once everything goes; later ones gather in pending_ beside the
    // flag.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SettingsStore::save() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (database_) {
        Values fresh;
        std::string problem;
        const Database::Verdict verdict = database_->save(pending_, pendingDeleteAll_, fresh, problem);
        if (verdict == Database::Verdict::Damaged) return saveIntoFreshFile(problem);
        if (verdict != Database::Verdict::Usable) {
            warnNotSaved(problem);
            // pending_ and the delete flag stay as they are, so the next save tries the same
            // changes again.
            return false;
        }
        values_ = std::move(fresh);
    } else if (standingIn_) {
        // pending_ is about to be emptied without reaching a file, so this flag is what keeps
        // hasUnsavedChanges() true.
        changedWhileStandingIn_ = true;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

bool SettingsStore::runOnOwnValues(const std::function<bool(SettingsTransaction&)>& body) {
    SettingsTransaction transaction(values_);
    if (!body(transaction)) return false;
    // Accepted changes take the ordinary route: visible at once and pending for the next save. A
    // refusing body leaves the store untouched.
    for (const auto& [key, written] : transaction.changes()) change(key, written);
    return true;
}

// Runs `body` inside the database's save, on the values passed to it there. With keepIfFailed a
// failed save runs it a second time, on this copy's own values, so it must not rely on running
// once.
SettingsStore::Outcome SettingsStore::transact(const std::function<bool(SettingsTransaction&)>& body,
                                               bool keepIfFailed) {
    if (!database_) {
        if (!runOnOwnValues(body)) return Outcome::Refused;
        save();
        return Outcome::Committed;
    }
    std::optional<SettingsTransaction> transaction;
    bool accepted = false;
    const Database::Inside inside = [&](const Values& now) -> const Changes* {
        // Built anew on each call and held outside the lambda, because the returned pointer to its
        // changes has to outlive the callback.
        transaction.emplace(now);
        accepted = body(*transaction);
        // Null tells the database that the body refused.
        return accepted ? &transaction->changes() : nullptr;
    };
    Values fresh;
    std::string problem;
    const Database::Verdict verdict = database_->save(pending_, pendingDeleteAll_, fresh, problem, inside);
    if (verdict != Database::Verdict::Usable) {
        // Must come before saveIntoFreshFile(), which writes values_ and so takes in what the body
        // has just changed. If the body refuses this time, the outcome is Failed, not Refused.
        const bool kept = keepIfFailed && runOnOwnValues(body);
        // Whatever the body decided on a damaged file is dropped: what this copy reads
        // (with what it keeps) goes into the fresh one.
        if (verdict == Database::Verdict::Damaged) {
            saveIntoFreshFile(problem);
        } else {
            warnNotSaved(problem);
        }
        return kept ? Outcome::Kept : Outcome::Failed;
    }
    values_ = std::move(fresh);
    // Cleared after a refusal as well: the earlier pending changes went in with the same save, and
    // only the body's own were dropped.
    pending_.clear();
    pendingDeleteAll_ = false;
    return accepted ? Outcome::Committed : Outcome::Refused;
}

void SettingsStore::warnNotSaved(const std::string& problem) const {
    // Deleting everything counts as one change.
    const size_t changes = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    Log::warning("settings store: could not save " + Database::quoted(path_) + " (" + problem + "); keeping " +
                 std::to_string(changes) + " changes for the next save");
}

bool SettingsStore::saveIntoFreshFile(const std::string& problem) {
    // Closes the damaged file before the path is opened again and the file moved aside.
    database_.reset();
    Values ignored;
    std::string freshProblem = problem;
    database_ = Database::openMovingDamageAside(path_, busyTimeoutMs_, keyTypes_, ignored, freshProblem,
                                                "saved into a fresh store");
    if (!database_) {
        Log::error("settings store: cannot use " + Database::quoted(path_) + " (" + freshProblem +
                   "); playing with an in-memory store, progress will not be saved");
        // values_ is left alone, so reading goes on as before; only the saving ends.
        standingIn_ = true;
        changedWhileStandingIn_ = true;
        pending_.clear();
        pendingDeleteAll_ = false;
        return false;
    }
    // Everything this copy reads, whatever the damaged file held.
    for (const auto& [key, value] : values_) pending_.insert_or_assign(key, SettingsChange::set(value));
    pendingDeleteAll_ = false;
    Values fresh;
    std::string saveProblem;
    // If this fails, pending_ still holds every value, and the next save() can write them all.
    if (database_->save(pending_, false, fresh, saveProblem) != Database::Verdict::Usable) {
        warnNotSaved(saveProblem);
        return false;
    }
    values_ = std::move(fresh);
    pending_.clear();
    return true;
}

bool SettingsStore::isPersistent() const { return database_ != nullptr; }

bool SettingsStore::hasUnsavedChanges() const {
    if (standingIn_) return changedWhileStandingIn_ || !pending_.empty() || pendingDeleteAll_;
    return database_ && (!pending_.empty() || pendingDeleteAll_);
}

const std::filesystem::path& SettingsStore::path() const { return path_; }

void SettingsStore::warnMismatch(std::string_view key, const char* expected) const {
    // One warning per key, whichever type was asked for, so a value read over and over does not
    // fill the log.
    if (warnedKeys_.find(key) != warnedKeys_.end()) return;
    warnedKeys_.emplace(key);
    Log::warning("settings store: \"" + std::string(key) + "\" does not hold " + expected + "; reading the default");
}

} // namespace jp
