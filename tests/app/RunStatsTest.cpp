/*
 * Feeds a run's figures with hand-picked frame costs and game states and checks what comes out.
 * Frames go in through addFrame and the bot's thinking time through addBotDecision; percentiles,
 * maxima, game counts and averages are then read from getters or parsed back from the text of
 * print. A game is counted from changes of the on/off flag between frames, so the order of the
 * frames matters and setInitialGameOn has to come before the first. Each test builds its own
 * RunStats, so nothing carries over between them.
 */
#include "app/RunStats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace jp {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

TEST(RunStats, PercentilesComeFromTheFramesCosts) {
    RunStats stats;
    stats.start();
    // 98 frames of 10 µs, one of 50 µs and one of 3 ms.
    for (int i = 0; i < 98; ++i) stats.addFrame(microseconds(10), false);
    // Sorted by cost, this is the 99th of 100 frames and the next one the 100th. The 0.99
    // percentile must therefore give 50 µs and not the longest frame.
    stats.addFrame(microseconds(50), false);
    stats.addFrame(microseconds(3000), false);
    stats.stop();
    EXPECT_EQ(stats.frames(), 100u);
    EXPECT_NEAR(stats.percentileMicros(0.5), 10.0, 0.1);
    EXPECT_NEAR(stats.percentileMicros(0.99), 50.0, 0.1);
    // The tolerance is wider here than for the short frames, while the maximum below is compared
    // without one: the percentile may be approximate, the maximum may not.
    EXPECT_NEAR(stats.percentileMicros(1.0), 3000.0, 10.0);
    EXPECT_DOUBLE_EQ(stats.maxMicros(), 3000.0);
    EXPECT_GT(stats.simulatedFps(), 0.0);
}

TEST(RunStats, FramesBeyondTheHistogramKeepAnExactMaximum) {
    RunStats stats;
    stats.addFrame(std::chrono::seconds(2), false);
    EXPECT_DOUBLE_EQ(stats.maxMicros(), 2'000'000.0);
    // With a single frame every percentile is that frame. Its cost has no bucket of its own, so
    // the answer has to be the exact maximum.
    EXPECT_DOUBLE_EQ(stats.percentileMicros(0.5), 2'000'000.0);
}

TEST(RunStats, AGameCountsWhenOneStarts) {
    RunStats stats;
    // The program starts with gameOn set although nothing runs yet.
    stats.setInitialGameOn(true);
    // Only a change from off to on counts: here at the third and the sixth frame, so two games.
    // The first frame goes from the initial on to off and starts nothing.
    const std::vector<bool> gameOn = {false, false, true, true, false, true, false, false};
    for (bool on : gameOn) stats.addFrame(nanoseconds(1), on);
    EXPECT_EQ(stats.games(), 2u);
}

TEST(RunStats, TheBotsDecisionsAreFiguresOfTheirOwn) {
    RunStats stats;
    std::ostringstream without;
    stats.addFrame(microseconds(30), true);
    stats.print(without);
    EXPECT_EQ(without.str().find("bot_"), std::string::npos) << "no bot, no bot figures";

    // Three frames of 30 µs and a bot that took 10 µs before each: a quarter of the time.
    stats.addFrame(microseconds(30), true);
    stats.addFrame(microseconds(30), true);
    // The share is the bot's time over bot and frames together: 3 x 10 µs against 3 x 30 µs gives
    // 30 / 120 = 0.250.
    for (int i = 0; i < 3; ++i) stats.addBotDecision(microseconds(10));
    EXPECT_NEAR(stats.botDecisions().percentileMicros(0.5), 10.0, 0.1);
    EXPECT_NEAR(stats.percentileMicros(0.5), 30.0, 0.1) << "the frames' costs leave the bot's out";
    std::ostringstream with;
    stats.print(with);
    for (const char* line : {"bot_us_p50: 10.0\n", "bot_us_p99: 10.0\n", "bot_us_max: 10.0\n", "bot_share: 0.250\n"}) {
        EXPECT_NE(with.str().find(line), std::string::npos) << line << " in:\n" << with.str();
    }
}

TEST(RunStats, TakingsAreAveragedOverTheGamesThatEnded) {
    RunStats stats;
    stats.setInitialGameOn(true);
    // The program's start edge ends no game; a game still running at the end counts not.
    const struct {
        bool on;
        int coins;
        int gems;
    } frames[] = {{false, 99, 9}, {true, 0, 0}, {true, 3, 0}, {false, 4, 1}, {true, 0, 0}, {false, 10, 0},
                  {true, 50, 5}};
    // A game's takings are the values in the frame that turns the flag off, not a sum over its
    // frames. The two ended games give 4 and 10 coins, so 14 / 2 = 7, and 1 and 0 gems, so 0.5.
    // The 99 and the 50 must not show up.
    for (const auto& f : frames) stats.addFrame(nanoseconds(1), f.on, f.coins, f.gems);
    EXPECT_DOUBLE_EQ(stats.coinsPerGame(), 7.0);
    EXPECT_DOUBLE_EQ(stats.gemsPerGame(), 0.5);
}

TEST(RunStats, NoFramesGiveZeros) {
    RunStats stats;
    // Comparing with zero also rules out a NaN from dividing by no frames or no games.
    EXPECT_EQ(stats.percentileMicros(0.5), 0.0);
    EXPECT_EQ(stats.simulatedFps(), 0.0);
    EXPECT_EQ(stats.coinsPerGame(), 0.0);
}

// A run that prints no figures keeps no buckets, yet still counts what the bot and the
// benchmarks read: games, frames, totals and maxima.
TEST(RunStats, WithoutDistributionsOnlyCountsTotalsAndMaxima) {
    RunStats stats(false);
    EXPECT_FALSE(stats.botDecisions().keepsDistribution());
    stats.addFrame(microseconds(10), false);
    stats.addFrame(microseconds(30), true);
    stats.addBotDecision(microseconds(4));
    stats.addBotDecision(microseconds(6));
    EXPECT_EQ(stats.frames(), 2u);
    EXPECT_EQ(stats.games(), 1u);
    EXPECT_DOUBLE_EQ(stats.maxMicros(), 30.0);
    // Without buckets a percentile is zero; it does not fall back on the maximum, which is 30
    // here.
    EXPECT_EQ(stats.percentileMicros(0.5), 0.0);
    EXPECT_EQ(stats.botDecisions().count(), 2u);
    EXPECT_DOUBLE_EQ(stats.botDecisions().totalMicros(), 10.0);
    EXPECT_DOUBLE_EQ(stats.botDecisions().maxMicros(), 6.0);
    EXPECT_TRUE(RunStats().botDecisions().keepsDistribution());
}

TEST(RunStats, CountingAFrameAllocatesNothing) {
    RunStats stats;
    // Made after the RunStats, so that whatever its constructor allocates is not counted.
    test::AllocationCounter allocations;
    for (int i = 0; i < 1000; ++i) {
        stats.addFrame(nanoseconds(i * 997), i % 3 == 0);
        stats.addBotDecision(nanoseconds(i * 13));
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(RunStats, PrintsOneNameValueLineForEachFigure) {
    RunStats stats;
    stats.start();
    stats.addFrame(microseconds(20), true);
    stats.stop();
    std::ostringstream out;
    stats.print(out);
    std::istringstream lines(out.str());
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        // stod throws when the text after the colon does not begin with a number, which would be a
        // figure printed without a value.
        EXPECT_NO_THROW((void)std::stod(line.substr(colon + 2))) << line;
        names.push_back(line.substr(0, colon));
    }
    // Both the names and their order are fixed. No bot figures appear because no decision was
    // added.
    EXPECT_EQ(names, (std::vector<std::string>{"frames", "games", "sim_fps", "frame_us_p50", "frame_us_p99",
                                               "frame_us_max", "peak_rss_mb", "coins_per_game",
                                               "gems_per_game"}));
    EXPECT_NE(out.str().find("frames: 1\ngames: 1\n"), std::string::npos);
    EXPECT_GT(RunStats::peakRssMb(), 1.0);
}

} // namespace
} // namespace jp
