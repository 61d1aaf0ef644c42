// A run that stops during a game ends it as a loss first, as a bite would: the life
// lost, the takings and the record saved. However it stops: the frame limit here, the
// system's signals in a real process.
#include <gtest/gtest.h>
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "platform/base/Log.h"
#include "platform/content/Translations.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"
#include "app/SoftwareWindow.h"

namespace jp {
namespace {

namespace fs = std::filesystem;

std::string storedText(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string result = "missing";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM settings WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the game held in its last frame before the stop.
struct Takings {
    int coins = 0;
    int gems = 0;
    int score = 0;
};

// Tabby with 5 lives, the tutorial done, and the bot's first game on that profile: its
// input and what it held after each frame, so that a replay of the input cut short
// stops in a game whose takings are known.
class AppQuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Options first = options(folder_.path() / "start", 5);
        ASSERT_EQ(run(first), 0);
        runSql(first.profileDir / "profile.sqlite",
               "UPDATE settings SET value = 'tabby' WHERE key = 'currentCatSkinId';"
               "UPDATE settings SET value = 'true' WHERE key = 'tutorialCompleted';"
               "INSERT OR REPLACE INTO settings VALUES ('catLives', 'tabby:5;');");

        // A beginner's first game ends soon, though it takes some coins.
        Options bot = options(copyOfStart("bot"), 20000);
        bot.autoplay = true;
        bot.autoplaySkill = 0.3f;
        bot.record = folder_.path() / "bot.txt";
        bot.trace = folder_.path() / "bot.jsonl";
        ASSERT_EQ(run(bot), 0);
        recording_ = bot.record;
        std::ifstream trace(bot.trace);
        std::string line;
        taken_.emplace_back(); // frames count from 1
        bool started = false;
        while (std::getline(trace, line)) {
            const nlohmann::json values = nlohmann::json::parse(line);
            const bool on = values["gameOn"].get<bool>();
            if (on && !started) startedAt_ = static_cast<int>(taken_.size());
            if (!on && started) {
                overAt_ = static_cast<int>(taken_.size());
                break;
            }
            started = started || on;
            taken_.push_back({values["coinsCollected"].get<int>(), values["gemsCollected"].get<int>(),
                              values["score"].get<int>()});
            if (started && scored_ == 0 && taken_.back().score >= 1) scored_ = static_cast<int>(taken_.size()) - 1;
            if (started && rich_ == 0 && taken_.back().coins >= 5 && taken_.back().score >= 3) {
                rich_ = static_cast<int>(taken_.size()) - 1;
            }
        }
        ASSERT_GT(rich_, 0) << "the bot's first game took too few coins to tell";
        ASSERT_GT(overAt_, rich_);
    }

    // Each run starts as a fresh process would: in English.
    static int run(const Options& o) {
        return App(o).run();
    }
    Options options(const fs::path& profileDir, int frames) const {
        Options o;
        o.headless = true;
        o.profileDir = profileDir;
        o.seed = 11;
        o.frames = frames;
        return o;
    }
    fs::path copyOfStart(const std::string& name) const {
        const fs::path to = folder_.path() / name;
        fs::copy(folder_.path() / "start", to, fs::copy_options::recursive);
        return to;
    }
    // The bot's input up to `frame`; with `pause`, the game loses the focus (and pauses)
    // in the frame after.
    fs::path replayTo(int frame, bool pause) const {
        const fs::path file = folder_.path() / ("replay-" + std::to_string(frame) + (pause ? "-paused" : "") + ".txt");
        std::ifstream recorded(recording_);
        std::ofstream cut(file);
        std::string line;
        while (std::getline(recorded, line)) {
            if (line.empty() || line[0] == '#') continue;
            if (std::stoi(line) > frame) break;
            cut << line << '\n';
        }
        if (pause) cut << frame + 1 << " focus lost\n";
        return file;
    }
    // The game ended as a loss after `frame`: its takings and its score kept, tabby's
    // life gone.
    void expectEndedAsALoss(const fs::path& profileDir, int frame) const {
        const Takings& taken = taken_[static_cast<size_t>(frame)];
        const fs::path file = profileDir / "profile.sqlite";
        EXPECT_EQ(storedText(file, "totalCoins"), std::to_string(taken.coins));
        EXPECT_EQ(storedText(file, "totalGems"), std::to_string(taken.gems));
        EXPECT_EQ(storedText(file, "highscore"), std::to_string(taken.score));
        EXPECT_EQ(storedText(file, "catLives"), "tabby:4;");
    }

    test::CapturingLog log_;
    test::TempFolder folder_;
    fs::path recording_;
    std::vector<Takings> taken_; // after each frame of the bot's run up to its first bite
    int startedAt_ = 0;          // the first frame of its first game
    int scored_ = 0;             // its first frame with a point
    int rich_ = 0;               // a frame of that game with coins and points
    int overAt_ = 0;             // the first frame after the bite that ended it
};

TEST_F(AppQuitTest, ARunThatStopsDuringAGameEndsItAsALossFirst) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Options o = options(copyOfStart(paused ? "paused" : "running"), paused ? rich_ + 30 : rich_);
        o.replay = replayTo(rich_, paused);
        ASSERT_EQ(run(o), 0);
        expectEndedAsALoss(o.profileDir, rich_);
    }
}

TEST_F(AppQuitTest, ARunThatStopsWithoutAGameLosesNothing) {
    // On the title: tabby keeps its 5 lives.
    Options title = options(copyOfStart("title"), startedAt_ - 1);
    title.replay = replayTo(startedAt_ - 1, false);
    ASSERT_EQ(run(title), 0);
    EXPECT_EQ(storedText(title.profileDir / "profile.sqlite", "catLives"), "tabby:5;");
    // On the game-over screen after the bite: the one life of the bite.
    Options over = options(copyOfStart("over"), overAt_ + 60);
    over.replay = replayTo(overAt_ + 60, false);
    ASSERT_EQ(run(over), 0);
    EXPECT_EQ(storedText(over.profileDir / "profile.sqlite", "catLives"), "tabby:4;");
}

// The window closed (or the desktop session ending, which SDL reports the same way)
// while the game stands paused: the game ends as a loss before the run does.
TEST_F(AppQuitTest, ClosingTheWindowDuringAGameEndsItAsALoss) {
    // What the window system sends once the game has paused.
    class CloseWhenPaused : public LogSink {
    public:
        void write(LogLevel, std::string_view line) override {
            if (line != "Game paused") return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    } closer;
    Options o = options(copyOfStart("closed"), 0);
    o.replay = replayTo(scored_, true);
    o.headless = false;
    o.windowSizeGiven = true;
    o.windowWidth = 270;
    o.windowHeight = 480;
    test::useSoftwareWindows();
    LogSink* before = Log::sink();
    Log::setSink(&closer);
    const int code = run(o);
    Log::setSink(before);
    EXPECT_EQ(code, 0);
    expectEndedAsALoss(o.profileDir, scored_);
}

// Reads the child's log (its stderr) until a line holds `text`; false at its end or
// after `patience`.
bool waitForLine(int fd, const std::string& text, std::string& log, std::chrono::seconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    size_t from = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (log.find(text, from) != std::string::npos) return true;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        from = log.size() > text.size() ? log.size() - text.size() : 0;
        log.append(buffer, static_cast<size_t>(n));
    }
    return log.find(text) != std::string::npos;
}

// The real program's way out: the system's signal to a process that stands paused in a
// game, as a shutdown or the end of the desktop session sends it; headless and in a
// window (SDL's offscreen one), where SDL must leave the signals to the game.
TEST_F(AppQuitTest, ASignalToQuitEndsAPausedGameAsALossAndTheRunWell) {
    struct Case {
        int signal;
        bool window;
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGTERM, true}}) {
        const int signal = c.signal;
        SCOPED_TRACE(std::string(c.window ? "window, " : "headless, ") + std::to_string(signal));
        Options o = options(copyOfStart("signal" + std::to_string(signal) + (c.window ? "w" : "")), 0);
        // A window plays in real time: it pauses soon after the first point.
        const int frame = c.window ? scored_ : rich_;
        o.replay = replayTo(frame, true);
        if (c.window) {
            o.headless = false;
            o.windowSizeGiven = true;
            o.windowWidth = 270;
            o.windowHeight = 480;
            test::useSoftwareWindows();
        }
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            dup2(pipeFds[1], STDERR_FILENO);
            Log::setSink(nullptr);
            _exit(run(o));
        }
        close(pipeFds[1]);
        std::string log;
        const bool paused = waitForLine(pipeFds[0], "Game paused", log, std::chrono::seconds(60));
        kill(child, paused ? signal : SIGKILL);
        waitForLine(pipeFds[0], "\n\n", log, std::chrono::seconds(60)); // to the end of its log
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(paused) << log;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find("Asked to quit by "), std::string::npos) << log;
        expectEndedAsALoss(o.profileDir, frame);
    }
}

} // namespace
} // namespace jp
