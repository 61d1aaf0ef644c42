/*
 * Turns the cost and outcome of each simulated frame into the figures that print() writes.
 * addFrame() feeds the frame histogram and finds games by the edges of gameOn, while start() and
 * stop() bracket the wall time. Rates and averages are worked out on demand from the raw counts,
 * so stop() has to run before print(), or sim_fps comes out as 0.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <iomanip>
#include <ostream>

namespace jp {

void RunStats::start() {
    started_ = std::chrono::steady_clock::now();
    // Cleared so that simulatedFps() gives 0 until the next stop(); the counts are left as they
    // are.
    wall_ = {};
}

void RunStats::stop() { wall_ = std::chrono::steady_clock::now() - started_; }

void RunStats::addFrame(std::chrono::nanoseconds spent, bool gameOn, int32_t coins, int32_t gems) {
    frameCosts_.add(spent);
    ++frames_;
    if (gameOn && !lastGameOn_) ++games_;
    // A game already on before the first counted start is left out. With a start value of true,
    // frames of true, false, true, false give one game, ended once, and only the last frame's
    // coins are added.
    if (!gameOn && lastGameOn_ && games_ > 0) {
        ++gamesEnded_;
        coinsCollected_ += coins;
        gemsCollected_ += gems;
    }
    lastGameOn_ = gameOn;
}

double RunStats::coinsPerGame() const {
    // Divides by games ended, not started, since an unfinished game has added no coins yet.
    return gamesEnded_ > 0 ? static_cast<double>(coinsCollected_) / static_cast<double>(gamesEnded_) : 0.0;
}

double RunStats::gemsPerGame() const {
    return gamesEnded_ > 0 ? static_cast<double>(gemsCollected_) / static_cast<double>(gamesEnded_) : 0.0;
}

double RunStats::simulatedFps() const {
    const double seconds = std::chrono::duration<double>(wall_).count();
    return seconds > 0.0 ? static_cast<double>(frames_) / seconds : 0.0;
}

double RunStats::peakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux gives KiB
}

void RunStats::print(std::ostream& out) const {
    // The caller's stream gets its own number format back at the end.
    const auto flags = out.flags();
    const auto precision = out.precision();
    out << std::fixed;
    out << "frames: " << frames_ << '\n';
    out << "games: " << games_ << '\n';
    out << std::setprecision(0) << "sim_fps: " << simulatedFps() << '\n';
    out << std::setprecision(1);
    out << "frame_us_p50: " << percentileMicros(0.50) << '\n';
    out << "frame_us_p99: " << percentileMicros(0.99) << '\n';
    out << "frame_us_max: " << maxMicros() << '\n';
    out << "peak_rss_mb: " << peakRssMb() << '\n';
    out << std::setprecision(2);
    out << "coins_per_game: " << coinsPerGame() << '\n';
    out << "gems_per_game: " << gemsPerGame() << '\n';
    if (bot_.count() > 0) {
        out << std::setprecision(1);
        out << "bot_us_p50: " << bot_.percentileMicros(0.50) << '\n';
        out << "bot_us_p99: " << bot_.percentileMicros(0.99) << '\n';
        out << "bot_us_max: " << bot_.maxMicros() << '\n';
        const double total = bot_.totalMicros() + frameCosts_.totalMicros();
        out << std::setprecision(3) << "bot_share: " << (total > 0.0 ? bot_.totalMicros() / total : 0.0) << '\n';
    }
    out.flags(flags);
    out.precision(precision);
}

} // namespace jp
