// The real program on real profile files it cannot fully trust: values of the wrong
// type, a file it may not write.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/SoftwareWindow.h"
#include "platform/base/Log.h"
#include "profile/StoredTextLimits.h"
#include "support/CapturingLog.h"
#include "support/ReachableData.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

namespace fs = std::filesystem;

// SQL straight into a profile file, for what the game itself would never write.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failure here leaves only this helper; the calling test is marked as failed but goes on
    // with its next step.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The value and its SQL type, as "integer 500" or "text 500"; "missing" without a row.
std::string storedValue(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string result = "missing";
    // Opening read-only creates no file, so asking about a profile that is not there gives
    // "missing" and leaves the folder as it was.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // typeof looks at the value as stored, before the cast to text, so the number 500 and the
        // text '500' give different answers.
        if (sqlite3_prepare_v2(db, "SELECT typeof(value), CAST(value AS TEXT) FROM settings WHERE key = ?1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                result = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + " " +
                         reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            }
        }
        // Finalizing a null statement does nothing, so a failed prepare needs no path of its own.
        sqlite3_finalize(statement);
    }
    // SQLite normally hands out a handle even when opening fails, and that one has to be closed
    // too.
    sqlite3_close(db);
    return result;
}

// Gives each test a profile folder of its own and a captured log. A test lets writeProfile make a
// real profile, alters the file with runSql or chmod, runs the program again and reads the result
// back with storedValue.
class AppProfile : public ::testing::Test {
protected:
    Options options() const {
        Options o;
        o.headless = true;
        o.profileDir = folder_.path();
        o.seed = 7;
        o.frames = 5;
        return o;
    }
    fs::path profile() const { return folder_.path() / "profile.sqlite"; }
    // A profile as the game leaves it after its first launch.
    void writeProfile() {
        App app(options());
        ASSERT_EQ(app.run(), 0);
        // Makes sure the first run has really stored its values before a test starts to alter
        // them.
        ASSERT_EQ(storedValue(profile(), "totalCoins"), "integer 0");
    }
    std::vector<fs::path> asideCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            // SQLite may keep -wal and -shm files beside a database; leaving them out counts each
            // copy once.
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                copies.push_back(entry.path());
            }
        }
        return copies;
    }

    test::CapturingLog log_;
    test::TempFolder folder_;
};

TEST_F(AppProfile, AValueOfTheWrongTypeIsTakenWhenNothingIsLostAndKeptAsideOtherwise) {
    struct Case {
        const char* name;
        const char* key;
        const char* stored;  // SQL
        const char* after;
        bool keptAside;
    };
    const Case cases[] = {
        {"coins as text", "totalCoins", "'500'", "integer 500", false},
        {"coins as a whole real", "totalCoins", "500.0", "integer 500", false},
        {"gems as negative text", "totalGems", "'-3'", "integer -3", false},
        {"coins as a word", "totalCoins", "'lots'", "integer 0", true},
        {"coins as a fraction", "totalCoins", "2.5", "integer 0", true},
        {"coins beyond 32 bits as text", "totalCoins", "'5000000000'", "integer 5000000000", false},
        {"coins as a real beyond 64 bits", "totalCoins", "1e19", "integer 0", true},
        {"coins as text beyond 64 bits", "totalCoins", "'9223372036854775808'", "integer 0", true},
        {"coins as text with a space", "totalCoins", "' 500'", "integer 0", true},
        {"coins as bytes", "totalCoins", "x'0102'", "integer 0", true},
        {"tutorial flag as a number", "tutorialCompleted", "1", "text 1", false},
        {"skin as bytes", "currentCatSkinId", "x'01'", "text ginger", true},
        {"high score as text", "highscore", "'41'", "integer 41", false},
        {"high score as a word", "highscore", "'best'", "missing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        writeProfile();
        runSql(profile(), std::string("INSERT OR REPLACE INTO settings (key, value) VALUES ('") + c.key + "', " +
                              c.stored + ")");
        log_.clear();

        App app(options());
        EXPECT_EQ(app.run(), 0);

        EXPECT_EQ(storedValue(profile(), c.key), c.after);
        const std::vector<fs::path> copies = asideCopies();
        if (c.keptAside) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_NE(storedValue(copies.front(), c.key), c.after);
            EXPECT_NE(storedValue(copies.front(), c.key), "missing");
            EXPECT_TRUE(log_.contains(LogLevel::Warning, "kept the file as \"" + copies.front().string() + "\""));
        } else {
            EXPECT_TRUE(copies.empty());
            EXPECT_TRUE(log_.contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
        }
        EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    }
}

// A stored text far longer than the game writes (another program, a hand edit, damage)
// is not read, and no log line copies it: each quotes its start, cut and escaped.
TEST_F(AppProfile, AHundredMegabyteStoredTextGivesShortWarnings) {
    writeProfile();
    // 100,000,000 zeros (1,000,000 in the others) after an escape sequence that would
    // clear a terminal.
    const std::string huge = "char(27) || '[2J' || hex(zeroblob(50000000))";
    const std::string large = "char(27) || '[2J' || hex(zeroblob(500000))";
    runSql(profile(), "UPDATE settings SET value = 'TabbyCat^-^' || " + huge + " WHERE key = 'infCats'");
    runSql(profile(), "INSERT OR REPLACE INTO settings (key, value) VALUES ('catLives', 'tabby:4;' || " + large + ")");
    runSql(profile(), "UPDATE settings SET value = " + large + " WHERE key = 'currentCatSkinId'");
    runSql(profile(), "INSERT OR REPLACE INTO settings (key, value) VALUES ('nextShowTime', " + large + ")");
    log_.clear();

    App app(options());
    EXPECT_EQ(app.run(), 0);

    size_t longest = 0;
    for (const auto& line : log_.lines()) {
        longest = std::max(longest, line.text.size());
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text.substr(0, 200);
    }
    EXPECT_LT(longest, 2 * StoredTextLimits::shownInLog);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "infCats: the stored text of 100000015 bytes is longer than the "
                                                 "game writes for this roster"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "\"TabbyCat^-^\\x1b[2J0000000000000000000000000..."));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "catLives: the stored text of 1000012 bytes"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "TimedOffer: the stored nextShowTime \"\\x1b[2J0000"));
    EXPECT_TRUE(log_.contains(LogLevel::Info, "cat skin key: \\x1b[2J0000"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "currentCatSkinId: the stored text of 1000004 bytes is longer than "
                                                 "any catId"));
}

// A pipe, a socket or a device in the profile's place: the game must neither wait on
// it before its first frame nor move it aside as a damaged file.
TEST_F(AppProfile, AProfileThatIsNoRegularFileIsSaidSoAndTheRunFails) {
    ASSERT_EQ(mkfifo(profile().c_str(), 0600), 0);

    App app(options());
    EXPECT_EQ(app.run(), 1);

    EXPECT_EQ(log_.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_.contains(LogLevel::Error, "it is not a regular file"));
    EXPECT_EQ(fs::symlink_status(profile()).type(), fs::file_type::fifo);
    EXPECT_TRUE(asideCopies().empty());
}

// Run as root, a file's mode stops no write, so the program runs in a child process
// that gives up root first (becoming `user`): the file is then really out of its reach
// for writing. The child reads a copy of the game's data, wherever the checkout sits,
// and returns the run's exit code, or 102 unless the log holds exactly one error, which
// contains `said`. `prepare` runs in the child before the program.
int runAsAnotherUser(Options o, const std::string& said, uid_t user = 65534, void (*prepare)() = nullptr) {
    const test::ReachableData data;
    if (!data.copied()) return -2;
    o.dataDir = data.path();
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(100);
        // It would win over the copy.
        unsetenv("JETPURR_ASSET_DIR");
        if (prepare) prepare();
        int code = 101;
        {
            test::CapturingLog log;
            code = App(o).run();
            if (!log.contains(LogLevel::Error, said) || log.count(LogLevel::Error) != 1) code = 102;
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(AppProfile, ARunOnAReadOnlyProfileSaysSoOnceAndFailsWhenItsProgressIsLost) {
    writeProfile();
    // The first-launch set-up will have to write the sound switch again.
    runSql(profile(), "DELETE FROM settings WHERE key = 'audioState'");
    ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(profile().c_str(), 0444), 0);

    EXPECT_EQ(runAsAnotherUser(options(), "the file is read-only"), 1);
    EXPECT_EQ(storedValue(profile(), "audioState"), "missing");
}

TEST_F(AppProfile, ARunOnAReadOnlyProfileThatChangesNothingEndsWell) {
    writeProfile();
    ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(profile().c_str(), 0444), 0);

    EXPECT_EQ(runAsAnotherUser(options(), "the file is read-only"), 0);
}

// A game in a window, without --profile-dir: its profile goes where the player's would.
Options windowedOptions() {
    Options o;
    o.seed = 7;
    o.frames = 3;
    o.windowWidth = 400;
    o.windowHeight = 600;
    o.windowSizeGiven = true;
    return o;
}

// Without HOME (a service, a cron job, env -i) the account's own home folder is where
// other programs keep their files too. Nobody's home does not exist, so the profile
// cannot be made there and the run, whose first launch changed the profile, fails.
TEST_F(AppProfile, WithoutHomeTheProfileIsSoughtInTheAccountsHomeFolder) {
    const passwd* nobody = getpwuid(65534);
    ASSERT_NE(nobody, nullptr);
    if (fs::exists(nobody->pw_dir)) GTEST_SKIP() << "the account 65534 has a home folder: the run would use it";
    const std::string file = (fs::path(nobody->pw_dir) / ".local/share/jetpurr/profile.sqlite").string();
    test::useSoftwareWindows();
    const auto unsetHome = [] {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
    };
    const auto emptyHome = [] {
        setenv("HOME", "", 1);
        unsetenv("XDG_DATA_HOME");
    };
    EXPECT_EQ(runAsAnotherUser(windowedOptions(), "cannot use \"" + file + "\"", 65534, unsetHome), 1);
    EXPECT_EQ(runAsAnotherUser(windowedOptions(), "cannot use \"" + file + "\"", 65534, emptyHome), 1);
}

TEST_F(AppProfile, WithoutAnyHomeFolderARunThatChangesTheProfileFails) {
    uid_t stranger = 40000;
    while (getpwuid(stranger)) ++stranger;
    test::useSoftwareWindows();
    const auto unsetHome = [] {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
    };
    EXPECT_EQ(runAsAnotherUser(windowedOptions(), "No home folder is known", stranger, unsetHome), 1);
}

} // namespace
} // namespace jp
