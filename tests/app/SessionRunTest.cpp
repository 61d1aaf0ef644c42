#include "app/App.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "app/SessionHarness.h"
#include "core/GameController.h"
#include "platform/base/Clock.h"
#include "platform/content/Translations.h"
#include "platform/pictures/Resources.h"
#include "platform/store/SettingsStore.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "support/AllocationCounter.h"
#include "support/CapturingLog.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value of a "name: value" line of --stats, or -1.
double figure(const std::string& stats, const std::string& name) {
    for (const std::string& line : linesOf(stats)) {
        if (line.rfind(name + ": ", 0) == 0) return std::stod(line.substr(name.size() + 2));
    }
    return -1.0;
}

class SessionRun : public ::testing::Test {
protected:
    // A headless run on the built content, the profile in memory.
    Options options() const {
        Options o;
        o.headless = true;
        o.seed = 7;
        o.logLevel = LogLevel::Warning;
        return o;
    }
    std::filesystem::path file(const char* name) const { return folder_.path() / name; }

    // Runs the program in a child process, so that every run starts from the same
    // process state (a forked child inherits what earlier tests left in the process, the
    // language first, so it starts over as a fresh process has it). Gives its exit code;
    // what it printed lands in out.txt and err.txt.
    int runInChild(const Options& o) const {
        const pid_t child = fork();
        if (child == 0) {
            int code = 100;
            {
                std::ofstream out(file("out.txt")), err(file("err.txt"));
                App app(o, out, err);
                code = app.run();
            }
            _exit(code);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    test::TempFolder folder_;
};

TEST_F(SessionRun, ARecordedBotSessionReplaysFrameForFrame) {
    // A poor bot and a good one: each replays exactly, with nothing of the bot running.
    for (float skill : {0.2f, 0.9f}) {
        Options bot = options();
        bot.autoplay = true;
        bot.autoplaySkill = skill;
        bot.frames = 1500;
        bot.stats = true;
        bot.record = file("session.txt");
        bot.trace = file("bot.jsonl");
        ASSERT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));
        const std::string stats = readFile(file("out.txt"));
        EXPECT_EQ(figure(stats, "frames"), 1500.0);
        // The bot starts a game from the title; its decisions are timed apart.
        EXPECT_GE(figure(stats, "games"), 1.0) << stats;
        EXPECT_GE(figure(stats, "bot_us_p50"), 0.0) << stats;
        EXPECT_LE(figure(stats, "bot_us_p50"), figure(stats, "bot_us_p99"));
        EXPECT_GT(figure(stats, "bot_share"), 0.0);
        EXPECT_LT(figure(stats, "bot_share"), 1.0);

        const std::string recorded = readFile(file("session.txt"));
        EXPECT_NE(recorded.find(" key return\n"), std::string::npos);
        EXPECT_NE(recorded.find(" tap\n"), std::string::npos);
        const std::string botTrace = readFile(file("bot.jsonl"));
        const std::vector<std::string> lines = linesOf(botTrace);
        ASSERT_EQ(lines.size(), 1500u);
        int bestScore = 0;
        for (const std::string& line : lines) {
            bestScore = std::max(bestScore, nlohmann::json::parse(line)["score"].get<int>());
        }
        EXPECT_GT(bestScore, 3) << skill;

        Options replay = options();
        replay.frames = 1500;
        replay.replay = file("session.txt");
        replay.trace = file("replay.jsonl");
        replay.record = file("again.txt");
        ASSERT_EQ(runInChild(replay), 0) << readFile(file("err.txt"));
        EXPECT_TRUE(readFile(file("replay.jsonl")) == botTrace) << "the replay's trace differs from the bot's at " << skill;
        EXPECT_EQ(readFile(file("again.txt")), recorded);
    }
}

TEST_F(SessionRun, TheBotsGamesFollowItsSeed) {
    auto recording = [this](uint64_t seed, const char* name) {
        Options bot = options();
        bot.autoplay = true;
        bot.seed = seed;
        bot.frames = 4000;
        bot.record = file(name);
        EXPECT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));
        return readFile(file(name));
    };
    const std::string first = recording(11, "a.txt");
    EXPECT_GT(linesOf(first).size(), 20u);
    EXPECT_EQ(recording(11, "b.txt"), first);
    EXPECT_NE(recording(12, "c.txt"), first);
}

TEST_F(SessionRun, TheGamesOfOneRunDiffer) {
    Options bot = options();
    bot.autoplay = true;
    bot.autoplaySkill = 0.2f; // short games
    // Enough for four games however the bot's luck falls: its first (tutorial) game waits
    // for its first tap and goes slowly.
    bot.frames = 20000;
    bot.trace = file("games.jsonl");
    ASSERT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));
    // Each game's score and length, at its game over.
    std::set<std::pair<int, int>> games;
    int played = 0, length = 0, score = 0;
    bool on = false;
    for (const std::string& line : linesOf(readFile(file("games.jsonl")))) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        const bool nowOn = frame["gameOn"].get<bool>();
        if (nowOn) {
            ++length;
            score = frame["score"].get<int>();
        } else if (on) {
            games.insert({score, length});
            ++played;
            length = 0;
        }
        on = nowOn;
    }
    ASSERT_GE(played, 4);
    EXPECT_GE(games.size(), 3u) << "the bot played the same game again and again";
}

// A game's values, from a trace, until its first game is over.
struct FirstGame {
    int score = 0;
    int coins = 0;
    int shield = 0; // the most shield it had
    bool over = false;
};

FirstGame firstGameOf(const std::string& trace) {
    FirstGame game;
    bool started = false;
    for (const std::string& line : linesOf(trace)) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        if (!frame["gameOn"].get<bool>()) {
            if (started) {
                game.over = true;
                break;
            }
            continue;
        }
        started = true;
        game.score = frame["score"].get<int>();
        game.coins = frame["coinsCollected"].get<int>();
        game.shield = std::max(game.shield, frame["shieldStrength"].get<int>());
    }
    return game;
}

TEST_F(SessionRun, AtSkillNineTenthsTheBotGetsThroughTheTutorialTakingPickups) {
    // A fresh profile: the first game is the tutorial's; its tenth tap completes it. The
    // tutorial's patterns hold coins and a shield coin. With seeds 10 and 11 the bot taps
    // quickly near one jaw, sending the other again and again to the same target: its
    // slow tutorial ease has hardly moved, but it is closing in all the same.
    for (uint64_t seed : {1u, 10u, 11u}) {
        Options bot = options();
        bot.autoplay = true;
        bot.autoplaySkill = 0.9f;
        bot.seed = seed;
        bot.frames = 2400;
        bot.trace = file("first.jsonl");
        ASSERT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));
        const FirstGame game = firstGameOf(readFile(file("first.jsonl")));
        EXPECT_GE(game.score, 10) << "seed " << seed;
        EXPECT_GE(game.coins, 10) << "seed " << seed;
        EXPECT_GE(game.shield, 1) << "seed " << seed;
    }
}

// A headless run draws only when a picture is asked for; drawing or not must change
// nothing in the game.
TEST_F(SessionRun, AHeadlessRunPlaysTheSameWhetherItDrawsOrNot) {
    Options bot = options();
    bot.autoplay = true;
    bot.frames = 900;
    bot.trace = file("undrawn.jsonl");
    ASSERT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));

    bot.trace = file("drawn.jsonl");
    bot.screenshot = file("last.png");
    ASSERT_EQ(runInChild(bot), 0) << readFile(file("err.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(file("last.png")));
    const std::string drawn = readFile(file("drawn.jsonl"));
    EXPECT_EQ(linesOf(drawn).size(), 900u);
    EXPECT_TRUE(readFile(file("undrawn.jsonl")) == drawn) << "drawing the frames changed the game";
}

// The profile file of a run in `folder`, written before the run as a player left it.
void writeProfile(const std::filesystem::path& folder, int32_t gems, int32_t inf) {
    auto store = SettingsStore::open(folder / AppPaths::profileFileName);
    store->setInt("totalGems", gems);
    store->setInt("totalInf", inf);
    ASSERT_TRUE(store->save());
}

// The trace of a replay, one parsed line per frame.
std::vector<nlohmann::json> traceOf(const std::string& text) {
    std::vector<nlohmann::json> frames;
    for (const std::string& line : linesOf(text)) frames.push_back(nlohmann::json::parse(line));
    return frames;
}

TEST_F(SessionRun, APauseFreezesEveryValueAndTheRestOfTheGameIsThePausedFramesLater) {
    // Start with the pad, tap through the tutorial's first taps, pause right after a tap
    // (a jaw easing, the score flashing, the tutorial's slow-down running) for ten
    // seconds, longer than the tank holds, then carry on with the same taps after the
    // resume's countdown (1.5 s, the key's frame its first).
    constexpr int pausedAt = 118;
    constexpr int pausedFrames = 600;
    constexpr int stoodFrames = pausedFrames + 90;
    std::ofstream(file("plain.txt")) << "80 pad south\n100 tap\n112 tap\n130 tap\n150 tap\n";
    std::ofstream(file("paused.txt")) << "80 pad south\n100 tap\n112 tap\n"
                                      << pausedAt << " key escape\n"
                                      << pausedAt + pausedFrames << " pad start\n"
                                      << 130 + stoodFrames << " tap\n"
                                      << 150 + stoodFrames << " tap\n";
    Options plain = options();
    plain.frames = 900;
    plain.replay = file("plain.txt");
    plain.trace = file("plain.jsonl");
    ASSERT_EQ(runInChild(plain), 0) << readFile(file("err.txt"));
    Options paused = plain;
    paused.frames = 900 + stoodFrames;
    paused.replay = file("paused.txt");
    paused.trace = file("paused.jsonl");
    ASSERT_EQ(runInChild(paused), 0) << readFile(file("err.txt"));

    const std::vector<std::string> a = linesOf(readFile(file("plain.jsonl")));
    const std::vector<std::string> b = linesOf(readFile(file("paused.jsonl")));
    ASSERT_EQ(a.size(), 900u);
    ASSERT_EQ(b.size(), a.size() + stoodFrames);
    ASSERT_TRUE(nlohmann::json::parse(a[pausedAt - 1])["gameOn"].get<bool>()) << "the pause falls in a game";
    // Frame f is line f - 1. The frame with the pause key runs whole; the next ones stand.
    for (size_t i = 0; i < pausedAt; ++i) ASSERT_EQ(b[i], a[i]) << "frame " << i + 1;
    for (size_t i = pausedAt; i < pausedAt + stoodFrames; ++i) ASSERT_EQ(b[i], a[pausedAt - 1]) << "frame " << i + 1;
    for (size_t i = pausedAt; i < a.size(); ++i) ASSERT_EQ(b[i + stoodFrames], a[i]) << "frame " << i + 1;
    // The taps after the pause still scored in the same game.
    EXPECT_GE(nlohmann::json::parse(b.back())["score"].get<int>(), 4);
}

TEST_F(SessionRun, ALostFocusIsRecordedAndReplaysAsThePauseItCaused) {
    std::ofstream(file("away.txt")) << "80 pad south\n100 tap\n110 focus lost\n400 pad start\n";
    Options o = options();
    o.frames = 520;
    o.replay = file("away.txt");
    o.trace = file("away.jsonl");
    o.record = file("recorded.txt");
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    const std::vector<std::string> lines = linesOf(readFile(file("away.jsonl")));
    ASSERT_EQ(lines.size(), 520u);
    ASSERT_TRUE(nlohmann::json::parse(lines[108])["gameOn"].get<bool>());
    // The frame that sees the loss is already paused, and so are the rest until start
    // and its countdown.
    for (size_t i = 109; i < 400 + 89; ++i) ASSERT_EQ(lines[i], lines[108]) << "frame " << i + 1;
    EXPECT_NE(lines[400 + 90], lines[108]);
    const std::string recorded = readFile(file("recorded.txt"));
    EXPECT_NE(recorded.find("\n110 focus lost\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n400 pad start\n"), std::string::npos) << recorded;
}

TEST_F(SessionRun, AGamepadPlaysAWholeGameAndTheNext) {
    // South starts, taps, and plays again; nothing else is pressed.
    std::ofstream(file("pad.txt")) << "80 pad south\n100 pad south\n115 pad south\n400 pad south\n";
    Options o = options();
    o.frames = 500;
    o.replay = file("pad.txt");
    o.trace = file("pad.jsonl");
    o.stats = true;
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    const std::vector<nlohmann::json> frames = traceOf(readFile(file("pad.jsonl")));
    ASSERT_EQ(frames.size(), 500u);
    EXPECT_FALSE(frames[78]["gameOn"].get<bool>());
    EXPECT_TRUE(frames[79]["gameOn"].get<bool>()) << "south pressed play";
    EXPECT_EQ(frames[114]["score"].get<int>(), 2) << "south tapped twice";
    int firstEnd = 0;
    for (int f = 80; f < 400 && !firstEnd; ++f) {
        if (!frames[static_cast<size_t>(f)]["gameOn"].get<bool>()) firstEnd = f + 1;
    }
    EXPECT_GT(firstEnd, 115) << "the first game ended";
    EXPECT_FALSE(frames[398]["gameOn"].get<bool>());
    EXPECT_TRUE(frames[399]["gameOn"].get<bool>()) << "south pressed play again";
    EXPECT_EQ(frames[399]["score"].get<int>(), 0);
    EXPECT_EQ(figure(readFile(file("out.txt")), "games"), 2.0);
}

TEST_F(SessionRun, AReplayClicksThroughTheCatSelectionAndTheTraceFollowsTheScenesAndTotals) {
    const auto profile = folder_.path() / "profile";
    writeProfile(profile, 30, 0);
    std::ofstream(file("buy.txt")) << "31 click Cat Select Button\n"
                                      "40 click Next Button\n"
                                      "120 click Gem Price Button\n"
                                      "140 click Buy Yes Button\n"
                                      "200 click Choose Button\n";
    Options o = options();
    o.profileDir = profile;
    o.frames = 240;
    o.replay = file("buy.txt");
    o.trace = file("buy.jsonl");
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    const std::vector<nlohmann::json> frames = traceOf(readFile(file("buy.jsonl")));
    ASSERT_EQ(frames.size(), 240u);
    // Line i is frame i + 1. The Cats click comes up in frame 32; the scene loads at its end.
    EXPECT_EQ(frames[30]["scene"], "GameScene");
    EXPECT_EQ(frames[32]["scene"], "CatSelectScene");
    EXPECT_EQ(frames[139]["totalGems"], 30) << "the price asks first";
    EXPECT_EQ(frames[140]["totalGems"], 5) << "tabby bought with 25 gems in frame 141";
    EXPECT_EQ(frames[140]["totalCoins"], 0);
    EXPECT_EQ(frames[140]["totalInf"], 0);
    EXPECT_EQ(frames[199]["scene"], "CatSelectScene");
    EXPECT_EQ(frames[201]["scene"], "GameScene");
    EXPECT_EQ(frames.back()["totalGems"], 5);

    // The next launch finds the cat chosen, with the lives it was bought.
    auto store = SettingsStore::open(profile / AppPaths::profileFileName);
    EXPECT_EQ(store->getString("currentCatSkinId"), "tabby");
    EXPECT_NE(store->getString("catLives").find("tabby:9;"), std::string::npos);
}

TEST_F(SessionRun, AReplayClaimsTheFreeCoinsOfAGameOverBarAndTheNextLaunchKeepsThemAndTheTimer) {
    const auto profile = folder_.path() / "profile";
    writeProfile(profile, 0, 0);
    {
        auto store = SettingsStore::open(profile / AppPaths::profileFileName);
        store->setString("nextShowTime", "2000-01-01 00:00:00");
        // A returning player's game, which starts without waiting for a tap.
        store->setString("tutorialCompleted", "true");
        ASSERT_TRUE(store->save());
    }
    // The cat falls onto the bottom jaw; the game-over screen has come in by frame 300.
    std::ofstream(file("gift.txt")) << "60 key return\n"
                                       "300 click FreeCoins Button\n";
    Options o = options();
    o.profileDir = profile;
    o.frames = 330;
    o.replay = file("gift.txt");
    o.trace = file("gift.jsonl");
    const DateTime before = Clock::now();
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    const DateTime after = Clock::now();
    const std::vector<nlohmann::json> frames = traceOf(readFile(file("gift.jsonl")));
    ASSERT_EQ(frames.size(), 330u);
    EXPECT_EQ(frames[299]["totalCoins"], 0);
    EXPECT_EQ(frames[300]["totalCoins"], 50) << "the gift claimed in frame 301";

    auto store = SettingsStore::open(profile / AppPaths::profileFileName);
    EXPECT_EQ(store->getInt("totalCoins"), 50);
    const auto next = DateTime::parse(store->getString("nextShowTime"));
    ASSERT_TRUE(next.has_value()) << store->getString("nextShowTime");
    EXPECT_GE(*next, before.addSeconds(4 * 3600));
    EXPECT_LE(*next, after.addSeconds(4 * 3600));
}

TEST_F(SessionRun, TheBotPlaysOnAndNeverSpends) {
    const auto profile = folder_.path() / "profile";
    writeProfile(profile, 500, 5);
    Options o = options();
    o.profileDir = profile;
    o.autoplay = true;
    o.autoplaySkill = 0.2f; // a poor player: short games, many game-over screens
    o.frames = 6000;
    o.trace = file("bot.jsonl");
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    int gems = 500;
    int coins = 0;
    for (const nlohmann::json& frame : traceOf(readFile(file("bot.jsonl")))) {
        ASSERT_EQ(frame["scene"], "GameScene");
        ASSERT_GE(frame["totalGems"].get<int>(), gems);
        ASSERT_GE(frame["totalCoins"].get<int>(), coins);
        ASSERT_EQ(frame["totalInf"], 5);
        gems = frame["totalGems"].get<int>();
        coins = frame["totalCoins"].get<int>();
    }
    EXPECT_GT(coins, 0) << "the bot played games and took their coins home";
}

TEST_F(SessionRun, StatsPrintEveryFigure) {
    Options o = options();
    o.frames = 120;
    o.stats = true;
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    const std::string stats = readFile(file("out.txt"));
    for (const char* name :
         {"frames", "games", "sim_fps", "frame_us_p50", "frame_us_p99", "frame_us_max", "peak_rss_mb",
          "coins_per_game", "gems_per_game"}) {
        EXPECT_GE(figure(stats, name), 0.0) << name << " missing from:\n" << stats;
    }
    EXPECT_EQ(figure(stats, "frames"), 120.0);
    EXPECT_EQ(figure(stats, "games"), 0.0);
    EXPECT_GT(figure(stats, "frame_us_p50"), 0.0);
    EXPECT_LE(figure(stats, "frame_us_p50"), figure(stats, "frame_us_p99"));
    EXPECT_LE(figure(stats, "frame_us_p99"), figure(stats, "frame_us_max"));
}

TEST_F(SessionRun, AMalformedReplayStopsBeforeTheFirstFrameWithTwo) {
    std::ofstream(file("bad.txt")) << "# two faults\n1 tap\n2 hop\n\n5 key nokey\n";
    Options o = options();
    o.replay = file("bad.txt");
    o.frames = 10;
    std::ostringstream out, err;
    App app(o, out, err);
    EXPECT_EQ(app.run(), 2);
    EXPECT_EQ(app.framesRun(), 0);
    const std::string name = file("bad.txt").string();
    EXPECT_EQ(err.str(), name + ": 3: unknown event 'hop' (expected tap, drag, key, pad, click or focus lost)\n" + name +
                             ": 5: unknown key 'nokey'\n");
}

// A replay many times longer than anything its reader holds at a time: a tap a frame,
// never at the centre, and a key every few frames.
std::string longReplay(int frames) {
    std::string text;
    for (int f = 1; f <= frames; ++f) {
        text += std::to_string(f) + " tap " + std::to_string(f % 200) + " " + std::to_string(f % 900) + "\n";
        if (f % 5 == 0) text += std::to_string(f) + " key space\n";
    }
    return text;
}

// The replay is read as it plays: it must still come to its last line, in order.
TEST_F(SessionRun, ALongReplayPlaysToItsLastEvent) {
    constexpr int frames = 150000;
    const std::string script = longReplay(frames);
    std::ofstream(file("long.txt")) << script;
    Options o = options();
    o.replay = file("long.txt");
    o.record = file("again.txt");
    o.frames = frames + 2;
    ASSERT_EQ(runInChild(o), 0) << readFile(file("err.txt"));
    // What the frames saw, written back, is the replay, line for line.
    std::string played;
    for (const std::string& line : linesOf(readFile(file("again.txt")))) {
        if (!line.starts_with('#')) played += line + '\n';
    }
    EXPECT_TRUE(played == script) << "the recording has " << linesOf(played).size() << " of the replay's "
                                  << linesOf(script).size() << " lines";
}

// The replay is read as it plays, yet a fault anywhere in it, the last line too, stops
// the run before its first frame.
TEST_F(SessionRun, AFaultOnTheLastLineOfALongReplayStopsItBeforeTheFirstFrame) {
    constexpr int frames = 150000;
    const std::string script = longReplay(frames);
    std::ofstream(file("long.txt")) << script << frames << " hop\n";
    Options o = options();
    o.replay = file("long.txt");
    o.frames = frames;
    std::ostringstream out, err;
    App app(o, out, err);
    EXPECT_EQ(app.run(), 2);
    EXPECT_EQ(app.framesRun(), 0);
    EXPECT_EQ(err.str(), file("long.txt").string() + ": " + std::to_string(linesOf(script).size() + 1) +
                             ": unknown event 'hop' (expected tap, drag, key, pad, click or focus lost)\n");
}

TEST_F(SessionRun, AFolderGivenAsTheReplayIsAFaultNotAnEmptyScript) {
    Options o = options();
    o.replay = file("");
    std::ostringstream out, err;
    App app(o, out, err);
    EXPECT_EQ(app.run(), 2);
    EXPECT_EQ(app.framesRun(), 0);
    EXPECT_EQ(err.str(), o.replay.string() + ": 0: is a folder, where a file is expected\n");
}

// The line names the system's reason, so that a closed folder does not read as a missing one.
TEST_F(SessionRun, AnOutputFileThatCannotBeWrittenFailsBeforeTheFirstFrame) {
    std::ofstream(file("a-file")) << "not a folder";
    const struct {
        const char* path;
        const char* reason;
    } places[] = {{"no-such-folder/out.txt", "No such file or directory"}, {"a-file/out.txt", "Not a directory"}};
    for (const auto& place : places) {
        test::CapturingLog log;
        for (auto field : {&Options::record, &Options::trace}) {
            Options o = options();
            o.*field = file(place.path);
            std::ostringstream out, err;
            App app(o, out, err);
            EXPECT_EQ(app.run(), 1);
            EXPECT_EQ(app.framesRun(), 0);
        }
        // Built by appending: g++ 12 warns falsely about "'" + string in release builds.
        std::string where = "'";
        where += file(place.path).string();
        where += "': ";
        where += place.reason;
        EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot write the input recording " + where)) << where;
        EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot write the trace " + where)) << where;
    }
}

// The profile's gem total a trace line shows.
long long totalGemsOf(const std::string& line) {
    const std::string key = "\"totalGems\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + key.size()));
}

TEST_F(SessionRun, TheDevelopmentKeysFollowTheFlag) {
    // "g" in a game gives gems, when the program allows the development keys (the first
    // game waits for its first tap).
    std::ofstream(file("g.txt")) << "73 key return\n80 tap 270 480\n90 key g\n";
    for (bool flag : {false, true}) {
        Options o = options();
        o.devKeys = flag;
        o.frames = 100;
        o.replay = file("g.txt");
        o.trace = file("g.jsonl");
        std::ostringstream out, err;
        {
            App app(o, out, err);
            ASSERT_EQ(app.run(), 0) << err.str();
        }
        const std::vector<std::string> lines = linesOf(readFile(file("g.jsonl")));
        ASSERT_EQ(lines.size(), 100u);
        const bool keysAnswered = totalGemsOf(lines.back()) > totalGemsOf(lines.front());
        EXPECT_EQ(keysAnswered, o.developmentKeys()) << "--dev-keys " << flag;
    }
}

TEST_F(SessionRun, TheSessionToolsAllocateNothingPerFrameOfABotGame) {
    test::SceneFixture fixture;
    auto profile = SettingsStore::openInMemory();
    PlayerProfileData player(*profile);
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    Engine& engine = fixture.engine();
    ASSERT_TRUE(GameContent::load(engine, JETPURR_CONTENT_DIR, &player).empty());
    engine.setScreenSize(540, 960);
    GameScene::registerScene(GameServices::of(engine, AdService::none(), player), {});
    ASSERT_TRUE(engine.loadSceneNow(GameScene::sceneName));

    Options o = options();
    o.autoplay = true;
    o.record = file("r.txt");
    o.trace = file("t.jsonl");
    std::ostringstream err;
    SessionHarness harness;
    ASSERT_FALSE(harness.open(o, err));
    harness.begin(engine);
    size_t allocations = 0;
    for (int frame = 1; frame <= 1500; ++frame) {
        // Warming up: the first frames find the scene's controller and gauge, and the
        // first press (Enter on the title, frame 73) grows the engine's input queue once.
        const bool counted = frame > 100;
        test::AllocationCounter before;
        harness.beforeFrame(engine);
        if (counted) allocations += before.count();
        engine.step(1.0f / 60.0f);
        test::AllocationCounter after;
        harness.afterFrame(engine, profile.get(), {});
        if (counted) allocations += after.count();
    }
    EXPECT_TRUE(harness.finish(err));
    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(harness.stats().games(), 1u);
    // No --stats: the figures' buckets were never made.
    EXPECT_FALSE(harness.stats().botDecisions().keepsDistribution());
    EXPECT_EQ(harness.stats().percentileMicros(0.5), 0.0);
}

} // namespace
} // namespace jp
