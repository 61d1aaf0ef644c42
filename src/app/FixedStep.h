#pragma once

namespace jp {

// Turns rendered-frame times into whole simulation steps of a fixed length. Real time
// accumulates; each advance() hands out the steps that are due and keeps the remainder.
// After a stall (a dragged window, a breakpoint) at most maxSteps are handed out and the
// rest of the backlog is dropped, so the game never replays seconds of frames at once.
class FixedStep {
public:
    static constexpr double defaultStepSeconds = 1.0 / 60.0;
    static constexpr int defaultMaxSteps = 5;

    // stepSeconds > 0, maxSteps >= 1.
    explicit FixedStep(double stepSeconds = defaultStepSeconds, int maxSteps = defaultMaxSteps);

    // Adds `elapsedSeconds` of real time (negative counts as none) and returns the number
    // of steps to simulate now, 0..maxSteps.
    int advance(double elapsedSeconds);

    double stepSeconds() const { return stepSeconds_; }
    int maxSteps() const { return maxSteps_; }
    // Real time waiting for the next step, in seconds: always below one step.
    double pendingSeconds() const { return accumulated_; }

private:
    double stepSeconds_;
    int maxSteps_;
    double accumulated_ = 0.0;
};

} // namespace jp
