// The real game, killed at each write it makes to its profile while it saves something
// that must hold together: a purchase, a game over, a claimed gift. strace turns the N-th
// pwrite64 (SQLite's only way of writing the file and its journal here) into a SIGKILL,
// for every N until a run gets through. The file must then hold all of the save or none
// of it, and all of it once the game has told the player.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/GameProcess.h"
#include "harness/ProfileSnapshot.h"
#include "platform/base/Clock.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

namespace fs = std::filesystem;
using harness::GameProcess;
using harness::ProfileSnapshot;
using State = std::map<std::string, std::string>;

fs::path onPath(const std::string& program) {
    std::stringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && fs::exists(fs::path(folder) / program)) return fs::path(folder) / program;
    }
    return {};
}

struct Case {
    const char* name;
    // Written into a profile the game has made, before each run.
    std::map<std::string, std::string> integers;
    std::map<std::string, std::string> texts;
    std::string replay; // empty: the bot plays
    int frames;
    // The keys the save changes together.
    std::vector<std::string> keys;
    // The log line that tells the player the save happened.
    const char* told;
};

const Case cases[] = {
    {"coins for gems in the shop", {{"totalCoins", "300"}}, {}, "31 click Shop Button\n60 click Buy GemsSmall\n", 120,
     {"totalCoins", "totalGems"}, "KERCHING!"},
    {"gems for inf in the shop", {{"totalGems", "60"}}, {}, "31 click Shop Button\n60 click Buy InfKey\n", 120,
     {"totalGems", "totalInf"}, "KERCHING!"},
    {"gems for a cat's lives", {{"totalGems", "25"}}, {},
     "31 click Cat Select Button\n40 click Next Button\n120 click Gem Price Button\n140 click Buy Yes Button\n", 180,
     {"totalGems", "catLives"}, "total gems was: 25, now: 0"},
    {"inf for a cat without end", {{"totalInf", "1"}}, {},
     "31 click Cat Select Button\n40 click Next Button\n120 click Inf Price Button\n140 click Buy Yes Button\n", 180,
     {"totalInf", "infCats"}, "cats unlocked: TabbyCat^-^"},
    // The bot's first game with this seed ends in frame 428 with 8 coins and a score of 11;
    // the run stops before its second game starts (frame 531), whose end would be a second
    // save.
    {"a game over", {{"totalCoins", "300"}}, {}, "", 500, {"totalCoins", "totalGems", "highscore", "catLives"},
     "total coins was: 300, now: 308"},
    // The cat falls onto the jaw with nothing taken (a returning player's game starts
    // without waiting for a tap); the game-over screen is up by frame 300.
    {"the free coins", {}, {{"nextShowTime", "2000-01-01 00:00:00"}, {"tutorialCompleted", "true"}}, "60 key return\n300 click FreeCoins Button\n",
     330, {"totalCoins", "nextShowTime"}, "KERCHING!"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KilledSaveTest : public ::testing::TestWithParam<Case> {
protected:
    fs::path profile() const { return folder_.path() / "profile"; }
    fs::path run() const { return folder_.path() / "run"; }
    fs::path replay() const { return folder_.path() / "replay.txt"; }

    std::vector<std::string> gameArguments(const Case& c) const {
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(c.frames), "--profile-dir",
                                         run().string(), "--log-level", "info", "--seed", "1"};
        if (c.replay.empty()) {
            args.push_back("--autoplay");
        } else {
            args.insert(args.end(), {"--replay", replay().string()});
        }
        return args;
    }

    // What the file holds of the case's keys, as the next start reads it.
    static State stateOf(const fs::path& folder, const Case& c) {
        const ProfileSnapshot snapshot = ProfileSnapshot::read(folder / "profile.sqlite");
        EXPECT_TRUE(snapshot.ok()) << snapshot.problem << snapshot.integrity;
        State state;
        for (const std::string& key : c.keys) {
            const auto it = snapshot.values.find(key);
            state[key] = it == snapshot.values.end() ? "(missing)" : it->second;
        }
        // The gift's time is the clock's: what counts is whether the gift is there.
        if (const auto it = state.find("nextShowTime"); it != state.end()) {
            const auto time = DateTime::parse(it->second);
            it->second = time && !(*time < Clock::now()) ? "(waiting)" : "(due)";
        }
        return state;
    }

    void makeProfile(const Case& c) {
        {
            GameProcess first(JETPURR_GAME_PROGRAM, {"--headless", "--frames", "5", "--profile-dir", profile().string()});
            ASSERT_EQ(first.finish().code, 0);
        }
        auto store = SettingsStore::open(profile() / "profile.sqlite");
        for (const auto& [key, value] : c.integers) store->setInt(key, std::stoll(value));
        for (const auto& [key, value] : c.texts) store->setString(key, value);
        ASSERT_TRUE(store->save());
        std::ofstream(replay()) << c.replay;
    }

    void freshRun() {
        fs::remove_all(run());
        fs::copy(profile(), run(), fs::copy_options::recursive);
    }

    test::TempFolder folder_;
};

std::string shown(const State& state) {
    std::string text;
    for (const auto& [key, value] : state) text += key + "=" + value + " ";
    return text;
}

bool told(const GameProcess& game, const char* line) {
    for (const std::string& logged : game.logLines()) {
        if (logged.find(line) != std::string::npos) return true;
    }
    return false;
}

TEST_P(KilledSaveTest, AKillAtAnyWriteLeavesAllOfTheSaveOrNoneAndAllOnceTold) {
    const Case& c = GetParam();
    const fs::path strace = onPath("strace");
    ASSERT_FALSE(strace.empty()) << "this test kills the game with strace, which is not installed";
    makeProfile(c);
    const State before = stateOf(profile(), c);

    freshRun();
    GameProcess whole(JETPURR_GAME_PROGRAM, gameArguments(c));
    ASSERT_EQ(whole.finish().code, 0);
    ASSERT_TRUE(told(whole, c.told)) << "the run does not make the save it is meant to test";
    const State after = stateOf(run(), c);
    ASSERT_NE(before, after);

    int kills = 0;
    for (int write = 1; write < 100; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        freshRun();
        std::vector<std::string> args = {"-f", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
                                         "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(write),
                                         JETPURR_GAME_PROGRAM};
        const std::vector<std::string> game = gameArguments(c);
        args.insert(args.end(), game.begin(), game.end());
        // LeakSanitizer's check at exit (in a sanitizer build) cannot run under strace.
        GameProcess killed(strace, args, {"ASAN_OPTIONS=detect_leaks=0"});
        const GameProcess::Exit exit = killed.finish();
        const State now = stateOf(run(), c);
        // strace dies of the signal that killed the game.
        if (!exit.signalled) {
            // No write left to kill at: the run went through.
            EXPECT_EQ(exit.code, 0);
            EXPECT_EQ(now, after);
            break;
        }
        ++kills;
        EXPECT_TRUE(now == before || now == after) << "the file holds " << shown(now) << "; before: " << shown(before)
                                                   << "; after: " << shown(after);
        if (told(killed, c.told)) {
            EXPECT_EQ(now, after) << "the game told the player before the save was whole";
        }
    }
    EXPECT_GT(kills, 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

} // namespace
} // namespace jp
