#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>

#include "app/RunStatsHistogram.h"

namespace jp {

// The figures of --stats: simulated frames, games started, simulated frames per second
// of wall time, the cost of one frame at the 50th and 99th percentile and at most, the
// process's peak resident memory and the coins and gems a game collected; with a bot at
// the controls, the cost of its decisions apart from the frames'. Costs go into
// histograms made up front, so counting allocates nothing. Made without distributions,
// it keeps the counts, totals and maxima only, and its percentiles are 0: what a run
// that prints no figures needs.
class RunStats {
public:
    explicit RunStats(bool distributions = true) : frameCosts_(distributions), bot_(distributions) {}
    // Marks the start of the simulation's wall time (the first frame).
    void start();
    // One simulated frame that cost `spent`, after which a game is on or not: a game
    // counts when `gameOn` turns true. When it turns false the game has ended with
    // `coins` and `gems` collected (the game's own counts, not the totals).
    void addFrame(std::chrono::nanoseconds spent, bool gameOn, int32_t coins = 0, int32_t gems = 0);
    // One decision of the bot, before a frame, that cost `spent` (not part of the frame's).
    void addBotDecision(std::chrono::nanoseconds spent) { bot_.add(spent); }
    // Marks the end of the simulation's wall time.
    void stop();

    uint64_t frames() const { return frames_; }
    uint64_t games() const { return games_; }
    // Frames per second of wall time between start() and stop(); 0 before any.
    double simulatedFps() const;
    // The frame cost that `fraction` (0..1) of the frames do not exceed, in
    // microseconds, rounded down to the histogram's resolution; 0 before any frame.
    double percentileMicros(double fraction) const { return frameCosts_.percentileMicros(fraction); }
    double maxMicros() const { return frameCosts_.maxMicros(); }
    // Coins and gems a finished game collected on average; 0 before any game ended.
    double coinsPerGame() const;
    double gemsPerGame() const;
    const RunStatsHistogram& botDecisions() const { return bot_; }

    // Peak resident memory of this process in MiB, from the kernel; 0 when unknown.
    static double peakRssMb();

    // Prints "frames: N", "games: N", "sim_fps: X", "frame_us_p50: X", "frame_us_p99: X",
    // "frame_us_max: X", "peak_rss_mb: X", "coins_per_game: X" and "gems_per_game: X",
    // one line each; after bot decisions also "bot_us_p50: X", "bot_us_p99: X",
    // "bot_us_max: X" and "bot_share: X" (the bot's time over the frames' and its own,
    // 0..1).
    void print(std::ostream& out) const;

    // Seeds the game-count edge with the state before the first frame (the program's
    // start value of gameOn is true, and no game runs yet).
    void setInitialGameOn(bool gameOn) { lastGameOn_ = gameOn; }

private:
    RunStatsHistogram frameCosts_;
    RunStatsHistogram bot_;
    uint64_t frames_ = 0;
    uint64_t games_ = 0;
    uint64_t gamesEnded_ = 0;
    int64_t coinsCollected_ = 0;
    int64_t gemsCollected_ = 0;
    bool lastGameOn_ = false;
    std::chrono::steady_clock::time_point started_{};
    std::chrono::steady_clock::duration wall_{};
};

} // namespace jp
