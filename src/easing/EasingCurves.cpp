/*
 * Maps elapsed time to eased progress: a curve divides currentTime by duration and shapes the
 * fraction to run from about 0 at the start to about 1 at the end. The curves hold no state, so
 * calls may come in any order. Duration must not be zero, since the division is unguarded;
 * easeRoutine meets this by calling a curve only while its timer is below duration.
 * GetEasingFunction turns an Ease value into a pointer to one of them, looked up once per ease.
 */
#include <cmath>
#include <cstdint>

#include "easing/Easing.h"

// Every constant carries the f suffix: the curves are tuned in single precision, and one
// double literal would widen a whole expression and move results by an ulp.

namespace jp {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

constexpr float kBackOvershoot = 1.70158f;
// Has to stay one above kBackOvershoot: the difference of the two is the value of BackIn at t = 1.
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = 0.075f; // a quarter period, for amplitude 1

constexpr float kBounce = 7.5625f;

// At s = 0 the phase puts the sine at -90 degrees, so the wave is -1. ElasticOut relies on that to
// begin at 1 * -1 + 1 = 0, and ElasticIn to approach -(1 * -1) = 1.
float elasticWave(float s) { return std::sin((s - kElasticPhase) * kTwoPi / kElasticPeriod); }

// Four parabolas of the same steepness, split at 4/11, 8/11 and 10/11. Each later one is centred
// in its span and raised so that it meets its neighbour at 1: the second reaches 2/11 from its
// centre, and 7.5625 * (2/11)^2 + 0.75 = 1. Changing a threshold, centre or height alone makes the
// curve jump. For t = 0.5 the result is about 0.766.
float bounceOutAt(float t) {
    if (t < 0.36363637f) return kBounce * t * t;
    if (t < 0.72727275f) {
        const float s = t - 0.54545456f;
        return kBounce * s * s + 0.75f;
    }
    // The curve's definition widens t for this one threshold; kept so, although for a
    // float t the outcome equals a float comparison.
    if (static_cast<double>(t) < 0.9090909090909091) {
        const float s = t - 0.8181818f;
        return kBounce * s * s + 0.9375f;
    }
    const float s = t - 0.95454544f;
    return kBounce * s * s + 0.984375f;
}

float bounceInAt(float t) { return 1.0f - bounceOutAt(1.0f - t); }

} // namespace

float Easing::QuadIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return t * t;
}

float Easing::QuadOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    return -(t * (t - 2.0f));
}

float Easing::QuadInOut(float currentTime, float duration) {
    // Times outside the range are pinned to the ends here, and Spring clamps too; the other curves
    // carry their formula on past the ends.
    if (currentTime < 0.0f) return 0.0f;
    if (currentTime > duration) return 1.0f;
    // Dividing by half the duration makes u run from 0 to 2, and both formulas give 0.5 where they
    // meet at u = 1. At three quarters of the time u = 1.5 and the result is -0.5 * (0.5 * -1.5 -
    // 1) = 0.875.
    const float u = currentTime / (duration * 0.5f);
    if (u < 1.0f) return 0.5f * u * u;
    return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float Easing::CubicIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return t * t * t;
}

float Easing::CubicOut(float currentTime, float duration) {
    // The shift makes s run from -1 to 0, so the cube rises to 0 and the added 1 makes the curve
    // end at 1. Halfway it gives -0.125 + 1 = 0.875.
    const float s = currentTime / duration - 1.0f;
    return s * s * s + 1.0f;
}

float Easing::CubicInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u;
    const float s = u - 2.0f;
    return 0.5f * (s * s * s + 2.0f);
}

float Easing::QuartIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return t * t * t * t;
}

float Easing::QuartOut(float currentTime, float duration) {
    const float s = currentTime / duration - 1.0f;
    // An even power loses the sign of s, so the power is subtracted from 1, where the cubic and
    // quintic curves add it.
    return -(s * s * s * s - 1.0f);
}

float Easing::QuartInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float s = u - 2.0f;
    return -0.5f * (s * s * s * s - 2.0f);
}

float Easing::QuintIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return t * t * t * t * t;
}

float Easing::QuintOut(float currentTime, float duration) {
    const float s = currentTime / duration - 1.0f;
    return s * s * s * s * s + 1.0f;
}

float Easing::QuintInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    const float s = u - 2.0f;
    return 0.5f * (s * s * s * s * s + 2.0f);
}

float Easing::SineIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return 1.0f - std::cos(t * kHalfPi);
}

float Easing::SineOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    return std::sin(t * kHalfPi);
}

float Easing::SineInOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    return (std::cos(t * kPi) - 1.0f) * -0.5f;
}

float Easing::ExpoIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    return std::exp2((t - 1.0f) * 10.0f);
}

float Easing::ExpoOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    // Ends at 1 - 2^-10, about 0.999, so an ease from 0 to 100 delivers about 99.9 as its last
    // value.
    return 1.0f - std::exp2(t * -10.0f);
}

float Easing::ExpoInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * std::exp2((u - 1.0f) * 10.0f);
    return 0.5f * (2.0f - std::exp2((u - 1.0f) * -10.0f));
}

float Easing::CircIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    // Needs t between -1 and 1; beyond that the root of a negative number makes the result NaN.
    return -(std::sqrt(1.0f - t * t) - 1.0f);
}

float Easing::CircOut(float currentTime, float duration) {
    const float s = currentTime / duration - 1.0f;
    return std::sqrt(1.0f - s * s);
}

float Easing::CircInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    const float s = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - s * s) + 1.0f);
}

float Easing::Linear(float currentTime, float duration) { return currentTime / duration; }

float Easing::Spring(float currentTime, float duration) {
    const float t = currentTime / duration;
    // The clamp also keeps rest from going negative, for which pow with the exponent 2.2 would
    // return NaN.
    const float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float rest = 1.0f - c;
    const float wave = std::sin(c * kPi * (2.5f * (c * c * c) + 0.2f)) * std::pow(rest, 2.2f);
    // At c = 1 rest is 0, which removes the wave and the extra factor and leaves 1. Before that
    // the value can overshoot: c = 0.5 gives about 1.05.
    return (c + wave) * (rest * 1.2f + 1.0f);
}

float Easing::BounceIn(float currentTime, float duration) { return bounceInAt(currentTime / duration); }

float Easing::BounceOut(float currentTime, float duration) { return bounceOutAt(currentTime / duration); }

float Easing::BounceInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * bounceInAt(u);
    return 0.5f * bounceOutAt(u - 1.0f) + 0.5f;
}

float Easing::BackIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    // Below t = 1.70158 / 2.70158, about 0.63, the bracket is negative, so the curve first dips
    // under 0: t = 0.5 gives about -0.088.
    return t * t * (kBackOvershootPlusOne * t - kBackOvershoot);
}

float Easing::BackOut(float currentTime, float duration) {
    const float s = currentTime / duration - 1.0f;
    return s * s * (kBackOvershootPlusOne * s + kBackOvershoot) + 1.0f;
}

float Easing::BackInOut(float currentTime, float duration) {
    const float u = currentTime / duration * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot));
    const float s = u - 2.0f;
    return 0.5f * (s * s * (kBackInOutOvershootPlusOne * s + kBackInOutOvershoot) + 2.0f);
}

float Easing::ElasticIn(float currentTime, float duration) {
    const float t = currentTime / duration;
    // Without this test the curve would start near -0.0005. Exact comparison is enough for both
    // ends, because easeRoutine clamps its last step to duration and the quotient is then exactly
    // 1.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    const float s = t - 1.0f;
    return -(std::exp2(s * 10.0f) * elasticWave(s));
}

float Easing::ElasticOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return std::exp2(t * -10.0f) * elasticWave(t) + 1.0f;
}

float Easing::ElasticInOut(float currentTime, float duration) {
    const float t = currentTime / duration;
    if (t == 0.0f) return 0.0f;
    const float u = t * 2.0f;
    if (u == 2.0f) return 1.0f;
    const float s = u - 1.0f;
    if (u < 1.0f) return -0.5f * std::exp2(s * 10.0f) * elasticWave(s);
    return 0.5f * std::exp2(s * -10.0f) * elasticWave(s) + 1.0f;
}

Easing::EasingFunction Easing::GetEasingFunction(Ease function) {
    // One entry per member, in value order; aliases repeat their curve's entry.
    static constexpr EasingFunction curves[] = {
        &Easing::QuadIn,       &Easing::QuadIn,     &Easing::QuadOut,     &Easing::QuadOut,
        &Easing::QuadInOut,    &Easing::QuadInOut,  &Easing::CubicIn,     &Easing::CubicIn,
        &Easing::CubicOut,     &Easing::CubicOut,   &Easing::CubicInOut,  &Easing::CubicInOut,
        &Easing::QuartIn,      &Easing::QuartIn,    &Easing::QuartOut,    &Easing::QuartOut,
        &Easing::QuartInOut,   &Easing::QuartInOut, &Easing::QuintIn,     &Easing::QuintIn,
        &Easing::QuintOut,     &Easing::QuintOut,   &Easing::QuintInOut,  &Easing::QuintInOut,
        &Easing::SineIn,       &Easing::SineOut,    &Easing::SineInOut,   &Easing::ExpoIn,
        &Easing::ExpoOut,      &Easing::ExpoInOut,  &Easing::CircIn,      &Easing::CircOut,
        &Easing::CircInOut,    &Easing::Linear,     &Easing::Linear,      &Easing::Spring,
        &Easing::BounceIn,     &Easing::BounceOut,  &Easing::BounceInOut, &Easing::BackIn,
        &Easing::BackOut,      &Easing::BackInOut,  &Easing::ElasticIn,   &Easing::ElasticOut,
        &Easing::ElasticInOut,
    };
    // Checks the number of entries, not their order: two swapped entries would still compile and
    // give the wrong curve. This and the range check below both take ElasticInOut as the last
    // member.
    static_assert(sizeof(curves) / sizeof(curves[0]) == static_cast<size_t>(Ease::ElasticInOut) + 1,
                  "one curve entry per Ease member");
    const int32_t index = static_cast<int32_t>(function);
    if (index < 0 || index > static_cast<int32_t>(Ease::ElasticInOut)) return nullptr;
    return curves[index];
}

} // namespace jp
