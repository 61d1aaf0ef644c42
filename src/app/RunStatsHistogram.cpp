/*
 * Sorts durations into a fixed row of counters and reads percentiles back by walking the row from
 * the shortest up. bucketOf() and bucketBottomMicros() are the two directions of one mapping and
 * must change together. Count, total and maximum are kept beside the buckets and work without
 * them.
 */
#include "app/RunStatsHistogram.h"

#include <algorithm>
#include <cmath>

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

RunStatsHistogram::RunStatsHistogram(bool distribution) : buckets_(distribution ? bucketCount : 0, 0) {}

// 2,345,678 ns is 345,678 past the fine limit, so it lands in bucket 20,000 + 34, which
// bucketBottomMicros() turns back into 2,340 µs.
size_t RunStatsHistogram::bucketOf(int64_t nanos) {
    if (nanos < 0) nanos = 0;
    if (nanos < fineLimitNanos) return static_cast<size_t>(nanos / fineStepNanos);
    if (nanos < coarseLimitNanos) return fineBuckets + static_cast<size_t>((nanos - fineLimitNanos) / coarseStepNanos);
    return bucketCount - 1;
}

double RunStatsHistogram::bucketBottomMicros(size_t bucket) {
    if (bucket < fineBuckets) return static_cast<double>(static_cast<int64_t>(bucket) * fineStepNanos) / 1000.0;
    const auto coarse = static_cast<int64_t>(bucket - fineBuckets);
    return static_cast<double>(fineLimitNanos + coarse * coarseStepNanos) / 1000.0;
}

void RunStatsHistogram::add(std::chrono::nanoseconds spent) {
    const int64_t nanos = spent.count();
    if (keepsDistribution()) ++buckets_[bucketOf(nanos)];
    maxNanos_ = std::max(maxNanos_, nanos);
    // A negative duration adds nothing here, just as bucketOf() puts it in bucket 0.
    totalNanos_ += static_cast<double>(std::max<int64_t>(nanos, 0));
    ++count_;
}

double RunStatsHistogram::percentileMicros(double fraction) const {
    if (count_ == 0 || !keepsDistribution()) return 0.0;
    // Rounding up gives the smallest rank that covers the fraction: 0.99 of 150 durations is
    // 148.5, so the 149th is sought. A fraction of 0 would give rank 0, which even an empty first
    // bucket meets, hence the minimum of 1.
    const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_));
    const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(wanted));
    uint64_t seen = 0;
    for (size_t b = 0; b < buckets_.size(); ++b) {
        seen += buckets_[b];
        // The last bucket has no top: the maximum, which is exact, stands for it.
        if (seen >= rank) return b + 1 == buckets_.size() ? maxMicros() : bucketBottomMicros(b);
    }
    return maxMicros();
}

} // namespace jp
