#include "app/FixedStep.h"

#include <cmath>

#include "platform/base/Assert.h"

namespace jp {

namespace {

// Sums of step-length frame times round a hair below whole steps in floating point;
// without this slack exactly one step of elapsed time could run none.
constexpr double slackFraction = 1e-3;

} // namespace

FixedStep::FixedStep(double stepSeconds, int maxSteps) : stepSeconds_(stepSeconds), maxSteps_(maxSteps) {
    JP_ASSERT(stepSeconds > 0.0, "FixedStep needs a positive step length");
    JP_ASSERT(maxSteps >= 1, "FixedStep must allow at least one step per advance");
}

int FixedStep::advance(double elapsedSeconds) {
    if (elapsedSeconds > 0.0 && std::isfinite(elapsedSeconds)) accumulated_ += elapsedSeconds;
    int steps = static_cast<int>(std::floor((accumulated_ + stepSeconds_ * slackFraction) / stepSeconds_));
    if (steps >= maxSteps_) {
        accumulated_ = 0.0;
        return maxSteps_;
    }
    accumulated_ = std::fmax(accumulated_ - steps * stepSeconds_, 0.0);
    return steps;
}

} // namespace jp
