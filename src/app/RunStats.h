#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace jp {

// The figures of --stats: simulated frames, games started, simulated frames per second
// of wall time, the cost of one frame at the 50th and 99th percentile and at most, and
// the process's peak resident memory. Frame costs go into a histogram made up front, so
// counting a frame allocates nothing.
class RunStats {
public:
    // Histogram resolution: 0.1 µs steps up to 2 ms, then 10 µs steps up to 200 ms;
    // longer frames count in the last bucket (the maximum stays exact).
    RunStats();

    // Marks the start of the simulation's wall time (the first frame).
    void start();
    // One simulated frame that cost `spent`, after which a game is on or not: a game
    // counts when `gameOn` turns true. When it turns false the game has ended with
    // `coins` and `gems` collected (the game's own counts, not the totals).
    void addFrame(std::chrono::nanoseconds spent, bool gameOn, int32_t coins = 0, int32_t gems = 0);
    // Marks the end of the simulation's wall time.
    void stop();

    uint64_t frames() const { return frames_; }
    uint64_t games() const { return games_; }
    // Frames per second of wall time between start() and stop(); 0 before any.
    double simulatedFps() const;
    // The frame cost that `fraction` (0..1) of the frames do not exceed, in
    // microseconds, rounded down to the histogram's resolution; 0 before any frame.
    double percentileMicros(double fraction) const;
    double maxMicros() const { return maxNanos_ / 1000.0; }
    // Coins and gems a finished game collected on average; 0 before any game ended.
    double coinsPerGame() const;
    double gemsPerGame() const;

    // Peak resident memory of this process in MiB, from the kernel; 0 when unknown.
    static double peakRssMb();

    // Prints "frames: N", "games: N", "sim_fps: X", "frame_us_p50: X", "frame_us_p99: X",
    // "frame_us_max: X", "peak_rss_mb: X", "coins_per_game: X" and "gems_per_game: X",
    // one line each.
    void print(std::ostream& out) const;

    // Seeds the game-count edge with the state before the first frame (the program's
    // start value of gameOn is true, and no game runs yet).
    void setInitialGameOn(bool gameOn) { lastGameOn_ = gameOn; }

private:
    static size_t bucketOf(int64_t nanos);
    static double bucketBottomMicros(size_t bucket);

    std::vector<uint32_t> histogram_;
    uint64_t frames_ = 0;
    uint64_t games_ = 0;
    uint64_t gamesEnded_ = 0;
    int64_t coinsCollected_ = 0;
    int64_t gemsCollected_ = 0;
    int64_t maxNanos_ = 0;
    bool lastGameOn_ = false;
    std::chrono::steady_clock::time_point started_{};
    std::chrono::steady_clock::duration wall_{};
};

} // namespace jp
