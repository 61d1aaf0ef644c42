#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace jp {

// Durations counted into buckets made up front, so that counting one allocates nothing:
// 0.1 µs steps up to 2 ms, then 10 µs steps up to 200 ms; longer ones count in the last
// bucket (the maximum stays exact).
class RunStatsHistogram {
public:
    RunStatsHistogram();

    void add(std::chrono::nanoseconds spent);

    uint64_t count() const { return count_; }
    // The duration that `fraction` (0..1) of them do not exceed, in microseconds,
    // rounded down to the resolution; 0 before any.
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
