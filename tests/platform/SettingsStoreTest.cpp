#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A store with a known content, closed again, so the file is whole on disk.
void writeRealStore(const fs::path& file, int keys) {
    auto store = SettingsStore::open(file);
    for (int i = 0; i < keys; ++i) store->setString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store->save());
}

// Another program's connection to the same file, for SQL the store never runs itself.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jetpurr-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "profile.sqlite";
        Clock::setNowForTesting(DateTime{2024, 3, 5, 7, 8, 9});
    }
    void TearDown() override {
        Clock::setNowForTesting(std::nullopt);
        SettingsStore::setCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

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
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, WritesArePendingUntilSaveButReadAtOnce) {
    auto store = SettingsStore::open(file_);
    store->setInt("totalCoins", 5);
    store->setString("tutorialCompleted", "true");
    EXPECT_TRUE(store->hasKey("totalCoins"));
    EXPECT_EQ(store->getInt("totalCoins"), 5);
    EXPECT_EQ(store->getString("tutorialCompleted"), "true");
    EXPECT_FALSE(SettingsStore::open(file_)->hasKey("totalCoins"));

    ASSERT_TRUE(store->save());
    auto reopened = SettingsStore::open(file_);
    EXPECT_EQ(reopened->getInt("totalCoins"), 5);
    EXPECT_EQ(reopened->getString("tutorialCompleted"), "true");
}

TEST_F(SettingsStoreTest, ACleanExitSaves) {
    SettingsStore::open(file_)->setInt("highscore", 42);
    EXPECT_EQ(SettingsStore::open(file_)->getInt("highscore"), 42);
}

TEST_F(SettingsStoreTest, ArbitraryTextRoundTripsAsKeysAndValues) {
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
        for (const std::string& text : tricky) store->setString(text, text + "|value");
        store->setInt("min", std::numeric_limits<int32_t>::min());
        store->setInt("max", std::numeric_limits<int32_t>::max());
        store->setInt("'; DROP TABLE settings; -- int", -1);
        ASSERT_TRUE(store->save());
    }
    auto reopened = SettingsStore::open(file_);
    for (const std::string& text : tricky) {
        EXPECT_EQ(reopened->getString(text), text + "|value") << text.substr(0, 40);
    }
    EXPECT_EQ(reopened->getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened->getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reopened->getInt("'; DROP TABLE settings; -- int"), -1);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, SettingAKeyReplacesItsValueAndType) {
    auto store = SettingsStore::open(file_);
    store->setString("audioState", "on");
    store->setInt("audioState", 1);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(SettingsStore::open(file_)->getInt("audioState"), 1);
}

TEST_F(SettingsStoreTest, ReadingTheOtherTypeGivesTheDefaultAndWarnsOncePerKey) {
    auto store = SettingsStore::open(file_);
    store->setString("tutorialCompleted", "true");
    store->setInt("totalCoins", 3);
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
    store->deleteKey("neverThere");
    EXPECT_FALSE(store->hasKey("totalGems"));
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

TEST_F(SettingsStoreTest, TwoCopiesOnOneFileKeepEachOthersSaves) {
    auto first = SettingsStore::open(file_);
    auto second = SettingsStore::open(file_);
    first->setInt("totalCoins", 10);
    ASSERT_TRUE(first->save());
    second->setInt("totalGems", 20);
    ASSERT_TRUE(second->save());
    // A save takes in what the other copy saved meanwhile.
    EXPECT_EQ(second->getInt("totalCoins"), 10);

    // The same key in both: the later save wins, and only that key changes.
    first->setInt("highscore", 3);
    second->setInt("highscore", 4);
    ASSERT_TRUE(first->save());
    ASSERT_TRUE(second->save());

    auto third = SettingsStore::open(file_);
    EXPECT_EQ(third->getInt("totalCoins"), 10);
    EXPECT_EQ(third->getInt("totalGems"), 20);
    EXPECT_EQ(third->getInt("highscore"), 4);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, ACopyThatIsReadingDoesNotHoldUpASave) {
    SettingsStore::open(file_)->setInt("totalCoins", 1);
    auto store = SettingsStore::open(file_, 50);
    RawConnection reader(file_);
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
    store->deleteKey("totalGems");
    {
        // Another copy of the game in the middle of a save.
        RawConnection other(file_);
        other.exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(store->save());
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "settings store: could not save \"" + file_.string()));
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "keeping 2 changes for the next save"));
        EXPECT_EQ(store->getInt("totalCoins"), 99);
        other.exec("ROLLBACK");
    }
    ASSERT_TRUE(store->save());
    holder->setInt("totalGems", 1);
    ASSERT_TRUE(holder->save());
    EXPECT_EQ(holder->getInt("totalCoins"), 99);
}

TEST_F(SettingsStoreTest, AFileLockedWhileOpeningIsLeftAloneAndPlaysFromMemory) {
    SettingsStore::open(file_)->setInt("totalCoins", 8);
    RawConnection other(file_);
    other.exec("BEGIN IMMEDIATE");
    log_.clear();

    auto store = SettingsStore::open(file_, 50);

    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log_.contains(LogLevel::Error, "settings store: cannot use \"" + file_.string() + "\""));
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
    other.exec("ROLLBACK");
    store.reset();
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 8);
}

TEST_F(SettingsStoreTest, ASaveWaitsForAShortLock) {
    auto store = SettingsStore::open(file_);
    store->setInt("totalCoins", 7);
    RawConnection other(file_);
    other.exec("BEGIN IMMEDIATE");
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.exec("COMMIT");
    });
    EXPECT_TRUE(store->save());
    release.join();
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 7);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAFreshStore) {
    writeBytes(file_, "");
    auto store = SettingsStore::open(file_);
    EXPECT_TRUE(log_.lines().empty());
    expectWorksAndPersists(*store);
}

struct DamagedCase {
    const char* name;
    void (*damage)(const fs::path& file);
};

class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

const DamagedCase damagedCases[] = {
    {"Garbage",
     [](const fs::path& file) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 37 % 251));
         writeBytes(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { writeBytes(file, "totalCoins=5\n"); }},
    {"CutInHalf",
     [](const fs::path& file) {
         writeRealStore(file, 200);
         const std::string whole = readBytes(file);
         writeBytes(file, whole.substr(0, whole.size() / 2));
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         RawConnection other(file);
         other.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"OurMarkWithoutOurTable",
     [](const fs::path& file) {
         writeRealStore(file, 1);
         RawConnection other(file);
         other.exec("DROP TABLE settings; CREATE TABLE other (x);");
     }},
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(file_);
    const std::string damagedBytes = readBytes(file_);
    log_.clear();

    auto store = SettingsStore::open(file_);

    const fs::path aside = folder_ / "profile.sqlite.damaged-20240305-070809";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(readBytes(aside) == damagedBytes) << "the damaged file was changed";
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
    writeBytes(aside, "an earlier one");
    writeBytes(aside.string() + "-1", "and another");
    writeBytes(file_, "not a database at all, not even close to one....");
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
         fs::remove_all(file.parent_path());
         writeBytes(file.parent_path(), "a file, not a folder");
     },
     "cannot create its folder"},
    {"WrittenByANewerGame",
     [](const fs::path& file) {
         SettingsStore::open(file)->setInt("totalCoins", 5);
         RawConnection other(file);
         other.exec("PRAGMA user_version = 99");
     },
     "it was written by a newer version of the game"},
};

TEST_P(UnusableStoreTest, LeavesTheFileAloneAndPlaysFromMemory) {
    const fs::path file = folder_ / "profile" / "profile.sqlite";
    fs::create_directories(file.parent_path());
    GetParam().block(file);
    log_.clear();

    auto store = SettingsStore::open(file);

    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines().front().level, LogLevel::Error);
    EXPECT_NE(log_.lines().front().text.find(GetParam().reason), std::string::npos) << log_.lines().front().text;
    EXPECT_NE(log_.lines().front().text.find("playing with an in-memory store"), std::string::npos);

    // The game still plays, and says so only once.
    store->setInt("totalCoins", 3);
    EXPECT_EQ(store->getInt("totalCoins"), 3);
    EXPECT_TRUE(store->save());
    store.reset();
    EXPECT_EQ(log_.lines().size(), 1u);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStoreTest, ::testing::ValuesIn(unusableCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SettingsStoreTest, ANewerGamesFileKeepsItsValues) {
    SettingsStore::open(file_)->setInt("totalCoins", 5);
    RawConnection(file_).exec("PRAGMA user_version = 99");
    SettingsStore::open(file_)->setInt("totalCoins", 0);
    RawConnection(file_).exec("PRAGMA user_version = 1");
    EXPECT_EQ(SettingsStore::open(file_)->getInt("totalCoins"), 5);
}

TEST_F(SettingsStoreTest, TheCurrentStoreIsSetByItsOwnerAndClearedWithIt) {
    EXPECT_FALSE(SettingsStore::hasCurrent());
    auto store = SettingsStore::openInMemory();
    SettingsStore::setCurrent(store.get());
    SettingsStore::current().setString("currentCatSkinId", "ginger");
    EXPECT_EQ(store->getString("currentCatSkinId"), "ginger");
    store.reset();
    EXPECT_FALSE(SettingsStore::hasCurrent());
}

TEST(SettingsStoreDeathTest, UsingTheCurrentStoreBeforeOneIsSetNamesTheMistake) {
    SettingsStore::setCurrent(nullptr);
    EXPECT_DEATH(SettingsStore::current(), "SettingsStore::setCurrent");
}

} // namespace
} // namespace jp
