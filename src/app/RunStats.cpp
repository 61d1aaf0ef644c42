#include "app/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

namespace jp {

namespace {

constexpr int64_t fineStepNanos = 100;
constexpr int64_t fineLimitNanos = 2'000'000;
constexpr int64_t coarseStepNanos = 10'000;
constexpr int64_t coarseLimitNanos = 200'000'000;
constexpr size_t fineBuckets = fineLimitNanos / fineStepNanos;
constexpr size_t coarseBuckets = (coarseLimitNanos - fineLimitNanos) / coarseStepNanos;
// One more for everything longer.
constexpr size_t bucketCount = fineBuckets + coarseBuckets + 1;

} // namespace

RunStats::RunStats() : histogram_(bucketCount, 0) {}

size_t RunStats::bucketOf(int64_t nanos) {
    if (nanos < 0) nanos = 0;
    if (nanos < fineLimitNanos) return static_cast<size_t>(nanos / fineStepNanos);
    if (nanos < coarseLimitNanos) return fineBuckets + static_cast<size_t>((nanos - fineLimitNanos) / coarseStepNanos);
    return bucketCount - 1;
}

double RunStats::bucketBottomMicros(size_t bucket) {
    if (bucket < fineBuckets) return static_cast<double>(static_cast<int64_t>(bucket) * fineStepNanos) / 1000.0;
    const auto coarse = static_cast<int64_t>(bucket - fineBuckets);
    return static_cast<double>(fineLimitNanos + coarse * coarseStepNanos) / 1000.0;
}

void RunStats::start() {
    started_ = std::chrono::steady_clock::now();
    wall_ = {};
}

void RunStats::stop() { wall_ = std::chrono::steady_clock::now() - started_; }

void RunStats::addFrame(std::chrono::nanoseconds spent, bool gameOn, int32_t coins, int32_t gems) {
    const int64_t nanos = spent.count();
    ++histogram_[bucketOf(nanos)];
    maxNanos_ = std::max(maxNanos_, nanos);
    ++frames_;
    if (gameOn && !lastGameOn_) ++games_;
    if (!gameOn && lastGameOn_ && games_ > 0) {
        ++gamesEnded_;
        coinsCollected_ += coins;
        gemsCollected_ += gems;
    }
    lastGameOn_ = gameOn;
}

double RunStats::coinsPerGame() const {
    return gamesEnded_ > 0 ? static_cast<double>(coinsCollected_) / static_cast<double>(gamesEnded_) : 0.0;
}

double RunStats::gemsPerGame() const {
    return gamesEnded_ > 0 ? static_cast<double>(gemsCollected_) / static_cast<double>(gamesEnded_) : 0.0;
}

double RunStats::simulatedFps() const {
    const double seconds = std::chrono::duration<double>(wall_).count();
    return seconds > 0.0 ? static_cast<double>(frames_) / seconds : 0.0;
}

double RunStats::percentileMicros(double fraction) const {
    if (frames_ == 0) return 0.0;
    const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_));
    const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(wanted));
    uint64_t seen = 0;
    for (size_t b = 0; b < histogram_.size(); ++b) {
        seen += histogram_[b];
        // The last bucket has no top: the maximum, which is exact, stands for it.
        if (seen >= rank) return b + 1 == histogram_.size() ? maxMicros() : bucketBottomMicros(b);
    }
    return maxMicros();
}

double RunStats::peakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux gives KiB
}

void RunStats::print(std::ostream& out) const {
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
    out.flags(flags);
    out.precision(precision);
}

} // namespace jp
