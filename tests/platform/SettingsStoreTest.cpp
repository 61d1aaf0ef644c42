/*
 * Exercises the settings store against real files in a throwaway folder: defaults, pending writes,
 * merging of two copies' saves, locks, damaged files and files it cannot use. A typical test
 * prepares a file, through the store, as raw bytes or through a second SQLite connection, then
 * opens a store on it and checks values, log lines and what lies on disk. Reopening the file is
 * the usual proof of a save, since a store's own reads also show pending changes. Damage is
 * expected to end in a renamed file and a fresh store, and an unusable file in play from memory
 * with the file untouched.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/store/SettingsStore.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// in the caller's comparison, not as an error here.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller opens a store on it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A store with a known content, closed again, so the file is whole on disk.
void writeRealStore(const fs::path& file, int keys) {
    // The values alone take 100 bytes per key, so 200 keys give at least 20,000 bytes, spread over
    // many database pages. A failed assertion leaves this helper but not the test that called it.
    auto store = SettingsStore::open(file);
    for (int i = 0; i < keys; ++i) store->setString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store->save());
}

// Another program's connection to the same file, for SQL the store never runs itself.
class RawConnection {
public:
    // Sets no busy timeout, so a statement that meets a lock held by a store fails at once instead
    // of waiting.
    explicit RawConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
    // Gives the first column of the first row, or -1 when the statement fails or yields no row;
    // breakIndexOfCoins relies on that to stop at its page check.
    int64_t queryInt(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int64_t value = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        // Finalizing null is harmless, so the failed-prepare path needs no branch. A statement
        // left open would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// A store whose "totalCoins" is its sixth row, after five others.
void writeStoreWithCoins(const fs::path& file) {
    // The five keys come first so that "totalCoins" gets row number 6, the value breakIndexOfCoins
    // looks for. Changing their count means changing that check too.
    auto store = SettingsStore::open(file);
    for (const char* key : {"a", "b", "c", "d", "e"}) store->setString(key, key);
    store->setInt("totalCoins", 5);
    ASSERT_TRUE(store->save());
}

// Points the key index's entry for "totalCoins" at a row that does not exist. Every page
// stays well formed, so only a full integrity check sees that the index no longer matches
// its table; a save of that key meets it.
void breakIndexOfCoins(const fs::path& file) {
    int64_t page = 0;
    int64_t pageSize = 0;
    {
        // The connection lives in its own block so that it is closed again before the file's bytes
        // are read and rewritten behind SQLite's back.
        RawConnection raw(file);
        page = raw.queryInt("SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
        pageSize = raw.queryInt("PRAGMA page_size");
    }
    // Pages count from 1 and the first holds the schema, so an index root must be greater than 1.
    // This also catches the -1 of a failed query.
    ASSERT_GT(page, 1);
    std::string bytes = readBytes(file);
    // Page n starts at byte (n - 1) * pageSize: with pages of 4096 bytes, page 3 starts at 8192.
    const size_t from = static_cast<size_t>((page - 1) * pageSize);
    // The key's text stands in the table as well, so the search starts at the index's page and the
    // next check refuses a hit beyond it. A miss gives npos, the largest size_t, and fails the
    // same check.
    const size_t at = bytes.find("totalCoins", from);
    ASSERT_LT(at, from + static_cast<size_t>(pageSize));
    const size_t rowid = at + std::string("totalCoins").size();
    ASSERT_EQ(bytes[rowid], 6) << "the entry's row number follows its key";
    // 0x55 is 85, a row the six-row table does not have. It fits in one byte as 6 did, so the
    // entry keeps its length and the page stays well formed.
    bytes[rowid] = 0x55;
    writeBytes(file, bytes);
}

// Gives each test a folder of its own, a fixed clock and a captured log. The store file is not
// created here, so a test decides what the store finds.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer; the
        // string then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "jetpurr-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "profile.sqlite";
        // Names of files moved aside carry this time: 2024-03-05 07:08:09 becomes
        // "20240305-070809", which the damage tests expect literally.
        Clock::setNowForTesting(DateTime{2024, 3, 5, 7, 8, 9});
    }
    void TearDown() override {
        // The clock is set through a static function, so the fixed time would outlive the fixture
        // if it were not cleared.
        Clock::setNowForTesting(std::nullopt);
        // With an error code, remove_all reports trouble instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Checks that a store opened on file_ is usable after whatever came before. It must hold no
    // "totalCoins" yet; the last line reads the value through a second store while the first is
    // still open, so it must come from the file.
    void expectWorksAndPersists(SettingsStore& store) {
        EXPECT_TRUE(store.isPersistent());
        EXPECT_FALSE(store.hasKey("totalCoins"));
        store.setInt("totalCoins", 12);
        EXPECT_TRUE(store.save());
        EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 12);
    }

    fs::path folder_;
    fs::path file_;
    test::CapturingLog log_;
};

TEST_F(SettingsStoreTest, AFreshStoreCreatesItsFoldersAndReadsDefaults) {
    // Neither "a" nor "b" exists, so opening has to create two levels of folders before the file.
    const fs::path nested = folder_ / "a" / "b" / "profile.sqlite";
    auto store = SettingsStore::open(nested);
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->path(), nested);
    EXPECT_FALSE(store->hasKey("totalCoins"));
    EXPECT_EQ(store->getInt("totalCoins"), 0);
    EXPECT_EQ(store->getInt("highscore", 7), 7);
    EXPECT_EQ(store->getString("currentCatSkinId"), "");
    EXPECT_EQ(store->getString("currentCatSkinId", "ginger"), "ginger");
    // Reading a missing key is ordinary and must not be logged, unlike reading a key of the other
    // type.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, WritesArePendingUntilSaveButReadAtOnce) {
    auto store = SettingsStore::open(file_);
    store->setInt("totalCoins", 5);
    store->setString("tutorialCompleted", "true");
    EXPECT_TRUE(store->hasKey("totalCoins"));
    EXPECT_EQ(store->getInt("totalCoins"), 5);
    EXPECT_EQ(store->getString("tutorialCompleted"), "true");
    // A second store sees what is in the file, not what the first one still holds in memory.
    EXPECT_FALSE(SettingsStore::open(file_)->hasKey("totalCoins"));

    ASSERT_TRUE(store->save());
    auto reopened = SettingsStore::open(file_);
    EXPECT_EQ(reopened->getInt("totalCoins"), 5);
    EXPECT_EQ(reopened->getString("tutorialCompleted"), "true");
}

TEST_F(SettingsStoreTest, ACleanExitSaves) {
    // The temporary store is destroyed at the end of this statement, and that saves it. Many tests
    // below use the same one-line form to put a value into the file.
    SettingsStore::open(file_)->setInt("highscore", 42);
    EXPECT_EQ(SettingsStore::open(file_)->getInt("highscore"), 42);
}

TEST_F(SettingsStoreTest, ArbitraryTextRoundTripsAsKeysAndValues) {
    // Covers an empty key, quotes and SQL fragments, text beyond ASCII, an embedded nul and a long
    // text. The explicit length 10 counts "nul", the zero byte and "inside"; without it the string
    // would end after "nul".
    const std::string tricky[] = {
        "",
        "it's \"quoted\"",
        "'; DROP TABLE settings; --",
        "\"); DELETE FROM settings; --",
        "Pfötchen ☥ 猫 🐱",
        std::string("nul\0inside", 10),
        std::string(10000, 'z'),
    };
    {
        auto store = SettingsStore::open(file_);
        // The suffix makes each value differ from its key, so a mix-up of the two, or a value cut
        // at the nul, would show.
        for (const std::string& text : tricky) store->setString(text, text + "|value");
        store->setInt("min", std::numeric_limits<int32_t>::min());
        store->setInt("max", std::numeric_limits<int32_t>::max());
        store->setInt("'; DROP TABLE settings; -- int", -1);
        ASSERT_TRUE(store->save());
    }
    auto reopened = SettingsStore::open(file_);
    for (const std::string& text : tricky) {
        // The failure message is cut to 40 bytes, because one of the keys is 10,000 characters
        // long.
        EXPECT_EQ(reopened->getString(text), text + "|value") << text.substr(0, 40);
    }
    EXPECT_EQ(reopened->getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened->getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reopened->getInt("'; DROP TABLE settings; -- int"), -1);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, SettingAKeyReplacesItsValueAndType) {
    auto store = SettingsStore::open(file_);
    // Both writes are pending together, so the save has to keep the later one along with its type;
    // the string must not come back.
    store->setString("audioState", "on");
    store->setInt("audioState", 1);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(SettingsStore::open(file_)->getInt("audioState"), 1);
}

TEST_F(SettingsStoreTest, ReadingTheOtherTypeGivesTheDefaultAndWarnsOncePerKey) {
    auto store = SettingsStore::open(file_);
    store->setString("tutorialCompleted", "true");
    store->setInt("totalCoins", 3);
    // Three mismatched reads follow, two of them on the same key, and the log must hold two
    // warnings: one for each key, not one for each read.
    EXPECT_EQ(store->getInt("tutorialCompleted", -1), -1);
    EXPECT_EQ(store->getInt("tutorialCompleted", -1), -1);
    EXPECT_EQ(store->getString("totalCoins", "none"), "none");
    EXPECT_EQ(log_.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log_.has(LogLevel::Warning,
                         "settings store: \"tutorialCompleted\" does not hold an integer; reading the default"));
    EXPECT_TRUE(log_.has(LogLevel::Warning, "settings store: \"totalCoins\" does not hold a string; reading the default"));
}

TEST_F(SettingsStoreTest, DeletesArePendingUntilSave) {
    {
        auto store = SettingsStore::open(file_);
        store->setInt("totalCoins", 1);
        store->setInt("totalGems", 2);
        store->setString("infCats", "CatA^-^");
        ASSERT_TRUE(store->save());
    }
    auto store = SettingsStore::open(file_);
    store->deleteKey("totalGems");
    // Deleting a key that is not there is allowed and must not disturb the other pending changes.
    store->deleteKey("neverThere");
    EXPECT_FALSE(store->hasKey("totalGems"));
    // Order matters: deleteAll drops what came before it, while the string set afterwards has to
    // survive both in memory and through the save.
    store->deleteAll();
    store->setString("currentCatSkinId", "ginger");
    EXPECT_FALSE(store->hasKey("totalCoins"));
    EXPECT_FALSE(store->hasKey("infCats"));
    EXPECT_EQ(store->getString("currentCatSkinId"), "ginger");

    // Nothing reached the file yet.
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalGems"), 2);

    ASSERT_TRUE(store->save());
    auto reopened = SettingsStore::open(file_);
    EXPECT_FALSE(reopened->hasKey("totalCoins"));
    EXPECT_FALSE(reopened->hasKey("totalGems"));
    EXPECT_FALSE(reopened->hasKey("infCats"));
    EXPECT_EQ(reopened->getString("currentCatSkinId"), "ginger");
}

TEST_F(SettingsStoreTest, TwoCopiesOnOneFileApplyWhatEachChangedNotWhatItRead) {
    {
        auto setup = SettingsStore::open(file_);
        setup->setInt("totalCoins", 100);
        setup->setInt("highscore", 50);
        ASSERT_TRUE(setup->save());
    }
    auto first = SettingsStore::open(file_);
    auto second = SettingsStore::open(file_);
    // Both copies were opened at 100 coins and a score of 50. The first save writes 110 and 70;
    // the second then adds its 25 to the 110 in the file, giving 135, and its 60 does not lower
    // the 70.
    first->addToInt("totalCoins", 10);
    first->raiseInt("highscore", 70);
    first->setString("currentCatSkinId", "tabby");
    // The two copies do this in opposite order: for "totalGems" the default 0 is saved first and 3
    // is added to it, for "totalInf" the 4 is saved first and the later default must leave it
    // alone.
    first->setDefaultInt("totalGems", 0);
    first->addToInt("totalInf", 4);
    second->addToInt("totalCoins", 25);
    second->raiseInt("highscore", 60);
    second->setString("currentCatSkinId", "calico");
    second->addToInt("totalGems", 3);
    second->setDefaultInt("totalInf", 0);
    ASSERT_TRUE(first->save());
    ASSERT_TRUE(second->save());

    // Totals add up, the better score stays, a default fills only a missing key, and a
    // plain value is the later save's.
    EXPECT_EQ(second->getInt("totalCoins"), 135);
    EXPECT_EQ(second->getInt("highscore"), 70);
    EXPECT_EQ(second->getString("currentCatSkinId"), "calico");
    EXPECT_EQ(second->getInt("totalGems"), 3);
    EXPECT_EQ(second->getInt("totalInf"), 4);
    // The first copy reads the file again at its next save.
    EXPECT_EQ(first->getInt("totalCoins"), 110);
    // Gives the first copy a change to save; afterwards its view has to include the 25 coins the
    // second copy added.
    first->setString("marker", "x");
    ASSERT_TRUE(first->save());
    EXPECT_EQ(first->getInt("totalCoins"), 135);
    EXPECT_EQ(SettingsStore::open(file_)->getInt("highscore"), 70);
    EXPECT_TRUE(log_.lines().empty());
}

// Several writes to one key before a save are saved as what they meant together, while
// another copy saved to that key in between.
TEST_F(SettingsStoreTest, WritesToOneKeyBeforeASaveKeepTheirMeaning) {
    enum class Op { Set, Add, Raise, Default, Delete };
    // One write to "totalCoins". The value has no meaning for Delete.
    struct Step {
        Op op;
        int64_t value;
    };
    // One round: `stored` is the file's value before both copies open, with nullopt for no key;
    // `reads` is what this copy sees before any save; `othersAddition` is saved by the other copy
    // first; `saved` is what must remain after this copy's save.
    struct Case {
        const char* name;
        std::optional<int64_t> stored;
        std::vector<Step> steps;
        int64_t reads;
        int64_t othersAddition;
        int64_t saved;
    };
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    constexpr int64_t top32 = std::numeric_limits<int32_t>::max();
    // Pure additions apply to the file's value, so 10 + 100 + 5 - 3 gives 112. A default gives way
    // to the other's 100, which leaves 103. An addition followed by a maximum becomes the plain
    // value 15 and replaces the other's 110. Additions clamp one by one: from top - 1, adding 5
    // stops at top and taking 5 away gives top - 5, where a summed zero would have left top - 1.
    const Case cases[] = {
        {"two additions", 10, {{Op::Add, 5}, {Op::Add, -3}}, 12, 100, 112},
        {"a default, then an addition", std::nullopt, {{Op::Default, 5}, {Op::Add, 3}}, 8, 100, 103},
        {"a value, then an addition", 10, {{Op::Set, 50}, {Op::Add, 5}}, 55, 100, 55},
        {"two maxima", 10, {{Op::Raise, 30}, {Op::Raise, 20}}, 30, 100, 110},
        {"a removal, then a default", 10, {{Op::Delete, 0}, {Op::Default, 7}}, 7, 100, 7},
        {"an addition, then a maximum", 10, {{Op::Add, 5}, {Op::Raise, 12}}, 15, 100, 15},
        {"additions stop at the top, one by one", top - 1, {{Op::Add, 5}, {Op::Add, -5}}, top - 5, 0, top - 5},
        {"an addition beyond the top, with the other's", 10, {{Op::Add, top}}, top, -100, top - 90},
        {"additions past 32 bits are kept", top32, {{Op::Add, 1}, {Op::Add, top32}}, 2 * top32 + 1, 1, 2 * top32 + 2},
        {"a run of additions stopping at the top", 0, {{Op::Add, top}, {Op::Add, top}, {Op::Add, -top}}, 0, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts without a file, so a row with no stored value really finds the key
        // missing.
        fs::remove(file_);
        if (c.stored) SettingsStore::open(file_)->setInt("totalCoins", *c.stored);
        auto mine = SettingsStore::open(file_);
        auto other = SettingsStore::open(file_);
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Set: mine->setInt("totalCoins", step.value); break;
            case Op::Add: mine->addToInt("totalCoins", step.value); break;
            case Op::Raise: mine->raiseInt("totalCoins", step.value); break;
            case Op::Default: mine->setDefaultInt("totalCoins", step.value); break;
            case Op::Delete: mine->deleteKey("totalCoins"); break;
            }
        }
        EXPECT_EQ(mine->getInt("totalCoins"), c.reads);
        // The other copy saves first, so this copy's save meets a value it did not read when it
        // opened.
        other->addToInt("totalCoins", c.othersAddition);
        ASSERT_TRUE(other->save());
        ASSERT_TRUE(mine->save());
        EXPECT_EQ(mine->getInt("totalCoins"), c.saved);
        // Both copies are closed before the last check, which therefore also covers that closing
        // them writes nothing more over the result.
        mine.reset();
        other.reset();
        EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), c.saved);
    }
}

TEST_F(SettingsStoreTest, ACopyThatIsReadingDoesNotHoldUpASave) {
    SettingsStore::open(file_)->setInt("totalCoins", 1);
    auto store = SettingsStore::open(file_, 50);
    RawConnection reader(file_);
    // BEGIN alone takes no lock; the SELECT starts the read, which stays open until COMMIT. With
    // SQLite's rollback journal such a reader would block the commit, while a write-ahead log lets
    // both go on.
    reader.exec("BEGIN; SELECT count(*) FROM settings;");
    store->setInt("totalCoins", 2);
    EXPECT_TRUE(store->save());
    reader.exec("COMMIT");
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 2);
}

TEST_F(SettingsStoreTest, ALockHeldTooLongFailsTheSaveAndKeepsTheChanges) {
    auto holder = SettingsStore::open(file_);
    auto store = SettingsStore::open(file_, 50);
    store->setInt("totalCoins", 99);
    // The key is not in the file, yet its removal counts as a change, which makes the two in the
    // expected warning.
    store->deleteKey("totalGems");
    {
        // Another copy of the game in the middle of a save.
        RawConnection other(file_);
        // Takes the write lock at once without writing anything, so the save fails after its 50 ms
        // and ROLLBACK later frees the file unchanged.
        other.exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(store->save());
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "settings store: could not save \"" + file_.string()));
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "keeping 2 changes for the next save"));
        EXPECT_EQ(store->getInt("totalCoins"), 99);
        EXPECT_TRUE(store->hasUnsavedChanges());
        other.exec("ROLLBACK");
    }
    ASSERT_TRUE(store->save());
    EXPECT_FALSE(store->hasUnsavedChanges());
    // This copy was opened before the 99 was saved. Its own save makes it read the file again, and
    // the value appears.
    holder->setInt("totalGems", 1);
    ASSERT_TRUE(holder->save());
    EXPECT_EQ(holder->getInt("totalCoins"), 99);
}

TEST_F(SettingsStoreTest, AFileLockedWhileOpeningIsLeftAloneAndPlaysFromMemory) {
    SettingsStore::open(file_)->setInt("totalCoins", 8);
    RawConnection other(file_);
    // The lock outlasts the 50 ms given to open. That must count as an unusable file, with an
    // error and no warning, because moving a file aside that another copy is using would lose its
    // data.
    other.exec("BEGIN IMMEDIATE");
    log_.clear();

    auto store = SettingsStore::open(file_, 50);

    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log_.contains(LogLevel::Error, "settings store: cannot use \"" + file_.string() + "\""));
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
    other.exec("ROLLBACK");
    // Destroyed after the lock is gone, so a store that still tried to write would now succeed;
    // the 8 read next shows that it did not.
    store.reset();
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 8);
}

TEST_F(SettingsStoreTest, ASaveWaitsForAShortLock) {
    auto store = SettingsStore::open(file_);
    store->setInt("totalCoins", 7);
    RawConnection other(file_);
    other.exec("BEGIN IMMEDIATE");
    // Commits from a second thread while the main thread waits inside save. The default timeout
    // has to be longer than these 100 ms.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.exec("COMMIT");
    });
    // Not an ASSERT: returning here would destroy a thread that was not joined, which ends the
    // whole program.
    EXPECT_TRUE(store->save());
    release.join();
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 7);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAFreshStore) {
    // SQLite takes a file of zero bytes for a new database, so this must not be treated as damage
    // or logged.
    writeBytes(file_, "");
    auto store = SettingsStore::open(file_);
    EXPECT_TRUE(log_.lines().empty());
    expectWorksAndPersists(*store);
}

// A way to spoil a store file. The name becomes part of the test's name, so it may hold nothing
// but letters, digits and underscores; the lambdas capture nothing, which lets them convert to a
// plain function pointer.
struct DamagedCase {
    const char* name;
    void (*damage)(const fs::path& file);
};

class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

const DamagedCase damagedCases[] = {
    {"Garbage",
     [](const fs::path& file) {
         std::string bytes;
         // A fixed pattern, the same on every run: 0, 37, 74 and so on, wrapping at 251. Its first
         // bytes are not those of a SQLite file.
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 37 % 251));
         writeBytes(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { writeBytes(file, "totalCoins=5\n"); }},
    {"CutInHalf",
     [](const fs::path& file) {
         writeRealStore(file, 200);
         const std::string whole = readBytes(file);
         // The first page is still whole, but the file is shorter than the database it describes.
         writeBytes(file, whole.substr(0, whole.size() / 2));
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         // A sound SQLite file, but not one of the store's. It is set aside like a damaged one, so
         // the other program's data is kept.
         RawConnection other(file);
         other.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"IndexNotMatchingItsTable",
     [](const fs::path& file) {
         writeStoreWithCoins(file);
         breakIndexOfCoins(file);
     }},
    {"OurMarkWithoutOurTable",
     [](const fs::path& file) {
         writeRealStore(file, 1);
         RawConnection other(file);
         // Dropping the table leaves the rest of what the store wrote in the file, so a check of
         // that alone would accept it.
         other.exec("DROP TABLE settings; CREATE TABLE other (x);");
     }},
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(file_);
    // Taken before the store opens the file, to show that the checks on opening changed nothing
    // before the move.
    const std::string damagedBytes = readBytes(file_);
    log_.clear();

    auto store = SettingsStore::open(file_);

    const fs::path aside = folder_ / "profile.sqlite.damaged-20240305-070809";
    ASSERT_TRUE(fs::exists(aside));
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(readBytes(aside) == damagedBytes) << "the damaged file was changed";
    // An ASSERT, because the first log line is used below and an empty log would have none.
    ASSERT_EQ(log_.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    const std::string& warning = log_.lines().front().text;
    // Built by appending: g++ 12 warns falsely about "\"" + string in release builds.
    std::string damagedPart = "\"";
    damagedPart += file_.string();
    damagedPart += "\" is damaged";
    EXPECT_NE(warning.find(damagedPart), std::string::npos) << warning;
    EXPECT_NE(warning.find("moved it to \"" + aside.string() + "\""), std::string::npos) << warning;
    expectWorksAndPersists(*store);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(damagedCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SettingsStoreTest, ATakenDamagedNameGetsACounterAndJournalsMoveAlong) {
    const fs::path aside = folder_ / "profile.sqlite.damaged-20240305-070809";
    // With the plain name and "-1" both taken, the store has to go on to "-2" and must not
    // overwrite the earlier files.
    writeBytes(aside, "an earlier one");
    writeBytes(aside.string() + "-1", "and another");
    writeBytes(file_, "not a database at all, not even close to one....");
    // SQLite finds a journal by the database's name plus "-wal". Left behind, this one would lie
    // beside the fresh file, so it must follow the damaged one under its new name.
    writeBytes(file_.string() + "-wal", "a stale journal");

    auto store = SettingsStore::open(file_);

    const fs::path third = aside.string() + "-2";
    EXPECT_EQ(readBytes(aside), "an earlier one");
    EXPECT_EQ(readBytes(aside.string() + "-1"), "and another");
    EXPECT_EQ(readBytes(third), "not a database at all, not even close to one....");
    EXPECT_EQ(readBytes(third.string() + "-wal"), "a stale journal");
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "moved it to \"" + third.string() + "\""));
    expectWorksAndPersists(*store);
}

TEST_F(SettingsStoreTest, DamageFoundAtASaveMovesTheFileAsideAndSavesIntoAFreshOne) {
    writeStoreWithCoins(file_);
    auto store = SettingsStore::open(file_);
    // A value changed and saved by this copy. It must turn up in the fresh file later, although it
    // is no longer pending when the damage is met.
    store->setString("a", "changed");
    ASSERT_TRUE(store->save());
    // Broken while this copy is open; another copy's save makes it read the file anew.
    breakIndexOfCoins(file_);
    RawConnection(file_).exec("PRAGMA user_version = 1");
    log_.clear();

    // This key's index entry is the broken one, so the damage comes up in the middle of a save;
    // the second key checks that the rest of that save is not lost.
    store->setInt("totalCoins", 9);
    store->setInt("highscore", 12);
    EXPECT_TRUE(store->save());

    const fs::path aside = folder_ / "profile.sqlite.damaged-20240305-070809";
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_TRUE(fs::exists(aside.string() + "-wal")) << "the journal moves aside with the file, as it was";
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "is damaged"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "moved it to \"" + aside.string() + "\""));
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    // Later saves go to the fresh file, which holds everything this copy knew.
    store->setString("b", "later");
    EXPECT_TRUE(store->save());
    store.reset();
    auto fresh = SettingsStore::open(file_);
    EXPECT_EQ(fresh->getInt("totalCoins"), 9);
    EXPECT_EQ(fresh->getInt("highscore"), 12);
    EXPECT_EQ(fresh->getString("a"), "changed");
    EXPECT_EQ(fresh->getString("b"), "later");
    // This copy never wrote "e", so the value can only come from what it had read out of the file
    // before the damage.
    EXPECT_EQ(fresh->getString("e"), "e");
}

// Run as root, a file's or folder's mode stops no write, so these checks run in a child
// process that gives up root first: what it may not write is then really out of reach.
// The child's exit code: 0 when `check` held, 10 when root could not be given up.
template <class Check>
int asAnotherUser(Check check) {
    // The check runs in the child, whose test failures would not reach the parent's results; that
    // is why it answers with an exit code. A failed fork, or a child ended by a signal, gives -1.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // _exit skips the exit handlers and the flushing of buffers that the child inherited from
        // the test program.
        _exit(check());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A read-only file: its values read, nothing saved.
int openAsAnotherUser(const fs::path& file) {
    // Codes 11 to 15 tell which step failed. The child makes its own log, and the last step closes
    // the store with a change pending to see that this adds no second line.
    return asAnotherUser([&file]() -> int {
        test::CapturingLog log;
        auto store = SettingsStore::open(file);
        if (store->isPersistent()) return 11;
        // The player's values still show; only nothing is saved.
        if (store->getInt("totalCoins") != 8) return 15;
        if (log.lines().size() != 1 || log.lines().front().level != LogLevel::Error) return 12;
        if (log.lines().front().text.find("the file is read-only") == std::string::npos) return 13;
        store->setInt("totalCoins", 1);
        store.reset();
        return log.lines().size() == 1 ? 0 : 14;
    });
}

TEST_F(SettingsStoreTest, AReadOnlyFileIsSaidAtOpeningAndLeftAlone) {
    SettingsStore::open(file_)->setInt("totalCoins", 8);
    // mkdtemp makes the folder accessible to its owner alone. Opening it to everyone leaves the
    // file's own mode as the one thing that stops a write.
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
    const std::string before = readBytes(file_);

    EXPECT_EQ(openAsAnotherUser(file_), 0);

    EXPECT_TRUE(readBytes(file_) == before);
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 8);
}

// As another user, in a folder that user may not write into: the store says why, not
// what SQLite tried last ("No such file or directory", "readonly database").
int openInAClosedFolderAsAnotherUser(const fs::path& file) {
    return asAnotherUser([&file]() -> int {
        test::CapturingLog log;
        auto store = SettingsStore::open(file);
        if (store->isPersistent()) return 11;
        if (log.lines().size() != 1 || log.lines().front().level != LogLevel::Error) return 12;
        const std::string& said = log.lines().front().text;
        // Code 14 is set last and wins over 13, so a message that gives SQLite's later error is
        // reported as that. The text goes to stderr because the parent sees nothing but the
        // number.
        int code = 0;
        if (said.find("Permission denied") == std::string::npos) code = 13;
        if (said.find("No such file") != std::string::npos || said.find("readonly") != std::string::npos) code = 14;
        if (code != 0) std::fprintf(stderr, "said: %s\n", said.c_str());
        return code;
    });
}

TEST_F(SettingsStoreTest, AFolderItMayNotWriteIntoIsSaidToBeClosedToIt) {
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "a file it may write" : "no file yet");
        ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
        fs::remove(file_);
        if (fileThere) {
            SettingsStore::open(file_)->setInt("totalCoins", 8);
            ASSERT_EQ(chmod(file_.c_str(), 0666), 0);
        }
        // Others may look into the folder but not create files in it. Even a file open to everyone
        // is then of no use to the store, since SQLite needs to put its journal files beside it.
        ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);

        EXPECT_EQ(openInAClosedFolderAsAnotherUser(file_), 0);

        // Opening must neither leave a new file behind nor remove the one that was there.
        EXPECT_EQ(fs::exists(file_), fileThere);
    }
}

// What another program left in the file is quoted as the content's faults are: cut
// short and with control bytes escaped, however long it is.
TEST_F(SettingsStoreTest, WarningsQuoteStoredTextsCutShortAndEscaped) {
    SettingsStore::open(file_)->setInt("totalCoins", 1);
    {
        RawConnection other(file_);
        // hex turns 5,000,000 zero bytes into 10,000,000 characters "0". The escape byte and "[2J"
        // in front would clear a terminal if they were logged as they are.
        other.exec("UPDATE settings SET value = char(27) || '[2J' || hex(zeroblob(5000000)) WHERE key = 'totalCoins'");
        // The value is a blob, neither an integer nor a text, so the store ignores the row and has
        // to quote its key, which is just as long.
        other.exec("INSERT INTO settings (key, value) VALUES ('odd' || char(7) || hex(zeroblob(5000000)), x'01')");
    }
    log_.clear();
    // The list names the type expected for a key; "totalCoins" now holds text where an integer
    // belongs, which brings the first warning.
    auto store = SettingsStore::open(file_, SettingsStore::defaultBusyTimeoutMs,
                                     {{"totalCoins", SettingsStore::Type::Integer}});
    EXPECT_TRUE(store->isPersistent());
    // The quote keeps 40 characters of the stored text: the escape byte and "[2J" make 4, and 36
    // zeros follow. The key below comes out the same way, with 4 characters for "odd" and the
    // bell.
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "\"totalCoins\" in \"" + file_.string() +
                                                     "\" held the text \"\\x1b[2J" + std::string(36, '0') + "...\""));
    EXPECT_TRUE(log_.contains(LogLevel::Warning,
                              "ignoring \"odd\\x07" + std::string(36, '0') + "...\" in \"" + file_.string() + "\""));
    for (const auto& line : log_.lines()) {
        EXPECT_LT(line.text.size(), 300u);
        EXPECT_EQ(line.text.find_first_of("\x07\x1b"), std::string::npos);
    }
}

// A way to make the path unusable, with the words the error must contain. As with the damaged
// cases, the name ends up in the test's name.
struct UnusableCase {
    const char* name;
    void (*block)(const fs::path& file);
    const char* reason;
};

class UnusableStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<UnusableCase> {};

const UnusableCase unusableCases[] = {
    {"FolderInTheWay", [](const fs::path& file) { fs::create_directories(file / "inside"); }, "a folder is in the way"},
    {"FileWhereItsFolderShouldBe",
     [](const fs::path& file) {
         // The test has already made the parent folder, so it is removed before a plain file takes
         // its place.
         fs::remove_all(file.parent_path());
         writeBytes(file.parent_path(), "a file, not a folder");
     },
     "cannot create its folder"},
    // Opened as a file, a pipe would wait for ever for a writer before the first frame.
    {"AFifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "it is not a regular file"},
    {"ASocket",
     [](const fs::path& file) {
         const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // sun_path is a short fixed array; the strict comparison leaves room for the closing nul
         // that strcpy writes.
         ASSERT_LT(file.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, file.c_str());
         // Binding creates the socket's entry in the file system, and that stays after the
         // descriptor is closed.
         ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         close(socket);
     },
     "it is not a regular file"},
    {"ALinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "it is not a regular file"},
    {"WrittenByANewerGame",
     [](const fs::path& file) {
         SettingsStore::open(file)->setInt("totalCoins", 5);
         RawConnection other(file);
         other.exec("PRAGMA user_version = 99");
     },
     "it was written by a newer version of the game"},
};

TEST_P(UnusableStoreTest, LeavesTheFileAloneAndPlaysFromMemory) {
    // One folder deeper than in the other tests, so a case can replace the parent without touching
    // the test's own folder.
    const fs::path file = folder_ / "profile" / "profile.sqlite";
    fs::create_directories(file.parent_path());
    GetParam().block(file);
    // Does not follow links, so the link to a device is compared as a link. Where the parent is a
    // plain file the type is "not found", before and after.
    const fs::file_type kind = fs::symlink_status(file).type();
    log_.clear();

    auto store = SettingsStore::open(file);

    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines().front().level, LogLevel::Error);
    EXPECT_NE(log_.lines().front().text.find(GetParam().reason), std::string::npos) << log_.lines().front().text;
    EXPECT_NE(log_.lines().front().text.find("playing with an in-memory store"), std::string::npos);

    // The game still plays, and says so only once; what it changes is lost.
    EXPECT_FALSE(store->hasUnsavedChanges());
    store->setInt("totalCoins", 3);
    EXPECT_EQ(store->getInt("totalCoins"), 3);
    // In this fallback a save reports success though nothing reaches the disk, so
    // hasUnsavedChanges is what tells that changes will be lost.
    EXPECT_TRUE(store->save());
    EXPECT_TRUE(store->hasUnsavedChanges());
    store.reset();
    EXPECT_EQ(log_.lines().size(), 1u);
    // Unusable is not damaged: nothing under the folder may have been renamed aside.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(fs::symlink_status(file).type(), kind);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStoreTest, ::testing::ValuesIn(unusableCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SettingsStoreTest, ANewerGamesFileKeepsItsValues) {
    SettingsStore::open(file_)->setInt("totalCoins", 5);
    RawConnection(file_).exec("PRAGMA user_version = 99");
    // With version 99 in the file this store plays from memory, so the 0 is lost when it closes.
    // Setting the version back to 1 makes the file readable again, and it must still hold 5.
    SettingsStore::open(file_)->setInt("totalCoins", 0);
    RawConnection(file_).exec("PRAGMA user_version = 1");
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 5);
}

TEST_F(SettingsStoreTest, AStoreInMemoryHoldsWhatIsSetAndLosesNothing) {
    // Unlike the fallback for an unusable file, a store asked for in memory does not report its
    // changes as unsaved.
    auto store = SettingsStore::openInMemory();
    store->setString("currentCatSkinId", "ginger");
    EXPECT_EQ(store->getString("currentCatSkinId"), "ginger");
    // Kept in memory on purpose: nothing is lost.
    EXPECT_FALSE(store->hasUnsavedChanges());
}

} // namespace
} // namespace jp
