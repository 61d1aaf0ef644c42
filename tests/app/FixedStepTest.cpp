/*
 * Feeds frame times in seconds to a fixed-step clock and checks how many steps it tells the caller
 * to run. Time too short for a step carries over to the next advance(), so the order of calls
 * matters and the cases each start with a fresh object.
 */
#include "app/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace jp {
namespace {

constexpr double step = 1.0 / 60.0;

std::vector<int> stepsFor(FixedStep& fixed, const std::vector<double>& frameTimes) {
    std::vector<int> steps;
    for (double t : frameTimes) steps.push_back(fixed.advance(t));
    return steps;
}

TEST(FixedStep, FrameAtTheStepRateRunsOneStepEachWithoutDrift) {
    FixedStep fixed;
    int total = 0;
    for (int i = 0; i < 6000; ++i) {
        const int n = fixed.advance(step);
        EXPECT_EQ(n, 1) << "frame " << i;
        total += n;
    }
    EXPECT_EQ(total, 6000);
}

TEST(FixedStep, FastAndSlowRenderingRunZeroOrTwoSteps) {
    struct Case {
        const char* what;
        std::vector<double> frameTimes;
        std::vector<int> steps;
    };
    // The uneven frames, counted in steps: 0.6 runs none; 0.6 + 0.6 = 1.2 runs one and keeps 0.2;
    // 0.2 + 1.8 = 2 runs two. A negative time counts as none and leaves no debt, so the full step
    // after it still runs.
    const std::vector<Case> cases = {
        {"120 Hz display", {step / 2, step / 2, step / 2, step / 2}, {0, 1, 0, 1}},
        {"30 Hz display", {2 * step, 2 * step}, {2, 2}},
        {"uneven frames", {0.6 * step, 0.6 * step, 1.8 * step}, {0, 1, 2}},
        {"no time", {0.0, 0.0}, {0, 0}},
        {"a clock that stepped back", {-1.0, step}, {0, 1}},
    };
    for (const Case& c : cases) {
        FixedStep fixed;
        EXPECT_EQ(stepsFor(fixed, c.frameTimes), c.steps) << c.what;
    }
}

TEST(FixedStep, AStallRunsAtMostTheCapAndDropsTheBacklog) {
    FixedStep fixed(step, 5);
    // Three seconds are 180 steps: 5 run, and the other 175 are dropped instead of being carried
    // over.
    EXPECT_EQ(fixed.advance(3.0), 5);
    EXPECT_DOUBLE_EQ(fixed.pendingSeconds(), 0.0);
    // Back to normal at once: no hidden seconds left to replay.
    EXPECT_EQ(fixed.advance(step), 1);
    EXPECT_EQ(fixed.advance(step), 1);
}

TEST(FixedStep, KeepsTheRemainderBelowOneStep) {
    FixedStep fixed;
    EXPECT_EQ(fixed.advance(2.5 * step), 2);
    EXPECT_NEAR(fixed.pendingSeconds(), 0.5 * step, 1e-12);
    EXPECT_EQ(fixed.advance(0.5 * step), 1);
}

} // namespace
} // namespace jp
