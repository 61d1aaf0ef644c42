#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace jp {

// Durations counted into buckets made up front, so that counting one allocates nothing:
// 0.1 µs steps up to 2 ms, then 10 µs steps up to 200 ms; longer ones count in the last
// bucket (the maximum stays exact). The buckets take 0.16 MB: a histogram made without
// its distribution keeps only the count, total and maximum, for runs that print no
// percentiles (a window without --stats).
class RunStatsHistogram {
public:
    explicit RunStatsHistogram(bool distribution = true);

    void add(std::chrono::nanoseconds spent);

    uint64_t count() const { return count_; }
    bool keepsDistribution() const { return !buckets_.empty(); }
    // The duration that `fraction` (0..1) of them do not exceed, in microseconds,
    // rounded down to the resolution; 0 before any, and without the distribution.
    double percentileMicros(double fraction) const;
    double maxMicros() const { return maxNanos_ / 1000.0; }
    double totalMicros() const { return totalNanos_ / 1000.0; }

private:
    static size_t bucketOf(int64_t nanos);
    static double bucketBottomMicros(size_t bucket);

    std::vector<uint32_t> buckets_;
    uint64_t count_ = 0;
    int64_t maxNanos_ = 0;
    double totalNanos_ = 0.0;
};

} // namespace jp
