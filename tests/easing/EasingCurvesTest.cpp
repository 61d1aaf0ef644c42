/*
 * Pins down the easing curves as plain functions of a current time and a duration, and the lookup
 * that turns an Ease value into one of them. Tables of named curves are run through shared checks:
 * end values, the middle, mirror symmetry, overshoot, input beyond the ends and the joins between
 * bounces. Exact comparisons are used where a curve must hit a value without rounding error,
 * tolerances elsewhere. The lookup tests compare function pointers, so they prove which curve is
 * returned and not merely that it behaves alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "easing/Ease.h"
#include "easing/Easing.h"

namespace jp {
namespace {

using Curve = Easing::EasingFunction;

// A curve with the label that failure messages print, since a function pointer alone would not
// tell which curve failed.
struct Named {
    const char* name;
    Curve curve;
};

// Makes the label and the pointer from one token, so the two cannot drift apart.
#define JP_CURVE(name) Named{#name, &Easing::name}

// Every curve whose end value is exactly 1 (all but the three Expo curves).
const std::vector<Named> endsAtOne = {
    JP_CURVE(QuadIn),     JP_CURVE(QuadOut),    JP_CURVE(QuadInOut),   JP_CURVE(CubicIn),
    JP_CURVE(CubicOut),   JP_CURVE(CubicInOut), JP_CURVE(QuartIn),     JP_CURVE(QuartOut),
    JP_CURVE(QuartInOut), JP_CURVE(QuintIn),    JP_CURVE(QuintOut),    JP_CURVE(QuintInOut),
    JP_CURVE(SineIn),     JP_CURVE(SineOut),    JP_CURVE(SineInOut),   JP_CURVE(CircIn),
    JP_CURVE(CircOut),    JP_CURVE(CircInOut),  JP_CURVE(Linear),      JP_CURVE(Spring),
    JP_CURVE(BounceIn),   JP_CURVE(BounceOut),  JP_CURVE(BounceInOut), JP_CURVE(BackIn),
    JP_CURVE(BackOut),    JP_CURVE(BackInOut),  JP_CURVE(ElasticIn),   JP_CURVE(ElasticOut),
    JP_CURVE(ElasticInOut),
};

TEST(EasingCurves, EveryCurveButExpoStartsAtZeroAndEndsAtExactlyOne) {
    for (const Named& c : endsAtOne) {
        // Durations other than 1 show that the division by the duration is exact at the end too: a
        // finite non-zero float divided by itself is exactly 1, and the curve must not lose that
        // afterwards.
        for (float duration : {1.0f, 0.3f, 2.5f, 7.0f}) {
            EXPECT_EQ(c.curve(0.0f, duration), 0.0f) << c.name << " over " << duration;
            EXPECT_EQ(c.curve(duration, duration), 1.0f) << c.name << " over " << duration;
        }
    }
}

// The Expo curves are bare powers of two, so they miss their ends by 2^-10 = 0.0009765625, and by
// half of that (2^-11) for ExpoInOut, whose halves are scaled down. These values are exact in a
// float, hence the exact comparison. Code that needs the precise end value cannot rely on these
// curves to deliver it.
TEST(EasingCurves, ExpoCurvesHaveNoSpecialCaseAtTheEnds) {
    struct Case {
        const char* name;
        Curve curve;
        float currentTime;
        float expected;
    };
    for (const Case& c : {
             Case{"ExpoIn at 0", &Easing::ExpoIn, 0.0f, 0.0009765625f},
             Case{"ExpoIn at 1", &Easing::ExpoIn, 1.0f, 1.0f},
             Case{"ExpoOut at 0", &Easing::ExpoOut, 0.0f, 0.0f},
             Case{"ExpoOut at 1", &Easing::ExpoOut, 1.0f, 0.9990234375f},
             Case{"ExpoInOut at 0", &Easing::ExpoInOut, 0.0f, 0.00048828125f},
             Case{"ExpoInOut at 1", &Easing::ExpoInOut, 1.0f, 0.99951171875f},
         }) {
        EXPECT_EQ(c.curve(c.currentTime, 1.0f), c.expected) << c.name;
    }
}

TEST(EasingCurves, InOutCurvesPassThroughOneHalfAtTheMiddle) {
    for (const Named& c : {JP_CURVE(QuadInOut), JP_CURVE(CubicInOut), JP_CURVE(QuartInOut),
                           JP_CURVE(QuintInOut), JP_CURVE(SineInOut), JP_CURVE(ExpoInOut),
                           JP_CURVE(CircInOut), JP_CURVE(BounceInOut), JP_CURVE(BackInOut),
                           JP_CURVE(ElasticInOut), JP_CURVE(Linear)}) {
        // Time 1 of 2 is progress 0.5. Linear is in the list because it passes through the same
        // point.
        EXPECT_FLOAT_EQ(c.curve(1.0f, 2.0f), 0.5f) << c.name;
    }
}

// In and Out of one family are point reflections of each other: In(t) = 1 - Out(1 - t).
TEST(EasingCurves, InCurvesMirrorTheirOutCurves) {
    struct Pair {
        const char* name;
        Curve in, out;
    };
    for (const Pair& p : {
             Pair{"Quad", &Easing::QuadIn, &Easing::QuadOut},
             Pair{"Cubic", &Easing::CubicIn, &Easing::CubicOut},
             Pair{"Quart", &Easing::QuartIn, &Easing::QuartOut},
             Pair{"Quint", &Easing::QuintIn, &Easing::QuintOut},
             Pair{"Sine", &Easing::SineIn, &Easing::SineOut},
             Pair{"Expo", &Easing::ExpoIn, &Easing::ExpoOut},
             Pair{"Circ", &Easing::CircIn, &Easing::CircOut},
             Pair{"Bounce", &Easing::BounceIn, &Easing::BounceOut},
             Pair{"Back", &Easing::BackIn, &Easing::BackOut},
             Pair{"Elastic", &Easing::ElasticIn, &Easing::ElasticOut},
         }) {
        // Runs from 0.05 to 0.95. The ends are left to the tests above, and the tolerance covers
        // the rounding in 1 - t and in the curves.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            EXPECT_NEAR(p.in(t, 1.0f), 1.0f - p.out(1.0f - t, 1.0f), 2e-6f) << p.name << " at " << t;
        }
    }
}

struct Extremum {
    float at;
    float value;
};

// Samples the curve over 0..1 and returns its highest (or lowest) point.
Extremum extremum(Curve curve, bool highest) {
    // Starts from the value at 0, so there is a result even for a curve that never rises above it
    // or falls below it. The strict comparison in the loop keeps the earliest of several equal
    // samples.
    Extremum best{0.0f, curve(0.0f, 1.0f)};
    for (int i = 1; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        const float v = curve(t, 1.0f);
        if (highest ? v > best.value : v < best.value) best = {t, v};
    }
    return best;
}

TEST(EasingCurves, BackAndSpringOvershootByTheirShape) {
    struct Case {
        const char* name;
        Curve curve;
        bool highest;
        float at, value;
    };
    // BackOut mirrors BackIn, so a dip of -0.1 at 0.42 becomes a peak of 1.1 at 1 - 0.42 = 0.58.
    for (const Case& c : {
             Case{"BackIn dips", &Easing::BackIn, false, 0.42f, -0.1f},
             Case{"BackOut peaks", &Easing::BackOut, true, 0.58f, 1.1f},
             Case{"Spring peaks", &Easing::Spring, true, 0.58f, 1.084f},
         }) {
        const Extremum e = extremum(c.curve, c.highest);
        // The place gets a wider tolerance than the height: a curve is nearly flat around its
        // extremum, so small rounding moves the place found much more than the value.
        EXPECT_NEAR(e.at, c.at, 0.02f) << c.name;
        EXPECT_NEAR(e.value, c.value, 0.003f) << c.name;
    }
}

TEST(EasingCurves, OnlyQuadInOutAndSpringGuardTheirInput) {
    struct Case {
        const char* name;
        Curve curve;
        float currentTime, expected;
    };
    // QuadInOut and Spring hold 0 before the start and 1 after the end. The other curves listed
    // just go on with their formula: QuadIn at 2 gives 2 x 2 = 4, and QuadOut at 2 has fallen back
    // to 0. A caller whose time can pass the duration therefore has to limit it before calling
    // them.
    for (const Case& c : {
             Case{"QuadInOut before the start", &Easing::QuadInOut, -0.5f, 0.0f},
             Case{"QuadInOut after the end", &Easing::QuadInOut, 3.0f, 1.0f},
             Case{"Spring before the start", &Easing::Spring, -0.5f, 0.0f},
             Case{"Spring after the end", &Easing::Spring, 3.0f, 1.0f},
             Case{"Linear after the end", &Easing::Linear, 2.0f, 2.0f},
             Case{"Linear before the start", &Easing::Linear, -1.0f, -1.0f},
             Case{"QuadIn after the end", &Easing::QuadIn, 2.0f, 4.0f},
             Case{"CubicIn before the start", &Easing::CubicIn, -1.0f, -1.0f},
             Case{"QuadOut after the end", &Easing::QuadOut, 2.0f, 0.0f},
         }) {
        EXPECT_FLOAT_EQ(c.curve(c.currentTime, 1.0f), c.expected) << c.name;
    }
}

TEST(EasingCurves, BounceOutTouchesOneAtEveryBounceAndItsPiecesJoin) {
    // Just below and at each threshold: the pieces meet (no jump), at 1 - 1/4^k.
    struct Join {
        float threshold, height;
    };
    // The thresholds are 4/11, 8/11 and 10/11 of the duration, where one parabola hands over to
    // the next.
    for (const Join& j : {Join{0.36363637f, 1.0f}, Join{0.72727275f, 1.0f}, Join{0.90909094f, 1.0f}}) {
        // The neighbouring float towards 0, so the two calls compared below lie as close together
        // as floats allow. A visible difference between them would be a jump in the curve.
        const float below = std::nextafter(j.threshold, 0.0f);
        EXPECT_NEAR(Easing::BounceOut(below, 1.0f), Easing::BounceOut(j.threshold, 1.0f), 1e-5f);
        EXPECT_NEAR(Easing::BounceOut(j.threshold, 1.0f), j.height, 1e-5f);
    }
    // The bottoms of the bounces, at the middle of each piece.
    EXPECT_NEAR(Easing::BounceOut(0.54545456f, 1.0f), 0.75f, 1e-6f);
    // Each bounce dips a quarter as deep as the one before: 1/4, 1/16 and 1/64 below 1, at 6/11,
    // 9/11 and 10.5/11. This one gives 1 - 1/16 = 0.9375.
    EXPECT_NEAR(Easing::BounceOut(0.8181818f, 1.0f), 0.9375f, 1e-6f);
    EXPECT_NEAR(Easing::BounceOut(0.95454544f, 1.0f), 0.984375f, 1e-6f);
}

TEST(EasingCurves, BounceInOutBouncesInThenOutAroundTheMiddle) {
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        // Two points equally far from the middle must add up to 1, which is symmetry about the
        // point (0.5, 0.5).
        EXPECT_NEAR(Easing::BounceInOut(t, 1.0f) + Easing::BounceInOut(1.0f - t, 1.0f), 1.0f, 2e-6f) << t;
        EXPECT_GE(Easing::BounceIn(t, 1.0f), 0.0f) << t;
        EXPECT_LE(Easing::BounceIn(t, 1.0f), 1.0f) << t;
    }
    // The first half is BounceIn at double speed and half height, so progress 0.25 here matches
    // progress 0.5 there.
    EXPECT_NEAR(Easing::BounceInOut(0.25f, 1.0f), 0.5f * Easing::BounceIn(0.5f, 1.0f), 1e-6f);
    EXPECT_GT(Easing::BounceIn(0.5f, 1.0f), 0.2f); // a real shape, not flat
}

TEST(EasingCurves, OnlyTheProgressRatioMatters) {
    for (const Named& c : endsAtOne) {
        // Both calls stand at progress 0.3, once as 0.3 of 1 and once as 1.5 of 5.
        EXPECT_NEAR(c.curve(0.3f, 1.0f), c.curve(1.5f, 5.0f), 1e-5f) << c.name;
    }
}

TEST(EasingDispatch, EveryMemberHasACurveAndAliasesShareTheirs) {
    struct Case {
        Ease member;
        Curve expected;
    };
    // There are 45 rows, as many as there are values from 0 to 44. The number in a Power name is
    // one less than the exponent of its curve: Power1 is Quad, Power4 is Quint and Power0 is
    // Linear. A new member of Ease needs a row here and moves the limit in the next test.
    for (const Case& c : {
             Case{Ease::QuadIn, &Easing::QuadIn},           Case{Ease::Power1In, &Easing::QuadIn},
             Case{Ease::QuadOut, &Easing::QuadOut},         Case{Ease::Power1Out, &Easing::QuadOut},
             Case{Ease::QuadInOut, &Easing::QuadInOut},     Case{Ease::Power1InOut, &Easing::QuadInOut},
             Case{Ease::CubicIn, &Easing::CubicIn},         Case{Ease::Power2In, &Easing::CubicIn},
             Case{Ease::CubicOut, &Easing::CubicOut},       Case{Ease::Power2Out, &Easing::CubicOut},
             Case{Ease::CubicInOut, &Easing::CubicInOut},   Case{Ease::Power2InOut, &Easing::CubicInOut},
             Case{Ease::QuartIn, &Easing::QuartIn},         Case{Ease::Power3In, &Easing::QuartIn},
             Case{Ease::QuartOut, &Easing::QuartOut},       Case{Ease::Power3Out, &Easing::QuartOut},
             Case{Ease::QuartInOut, &Easing::QuartInOut},   Case{Ease::Power3InOut, &Easing::QuartInOut},
             Case{Ease::QuintIn, &Easing::QuintIn},         Case{Ease::Power4In, &Easing::QuintIn},
             Case{Ease::QuintOut, &Easing::QuintOut},       Case{Ease::Power4Out, &Easing::QuintOut},
             Case{Ease::QuintInOut, &Easing::QuintInOut},   Case{Ease::Power4InOut, &Easing::QuintInOut},
             Case{Ease::SineIn, &Easing::SineIn},           Case{Ease::SineOut, &Easing::SineOut},
             Case{Ease::SineInOut, &Easing::SineInOut},     Case{Ease::ExpoIn, &Easing::ExpoIn},
             Case{Ease::ExpoOut, &Easing::ExpoOut},         Case{Ease::ExpoInOut, &Easing::ExpoInOut},
             Case{Ease::CircIn, &Easing::CircIn},           Case{Ease::CircOut, &Easing::CircOut},
             Case{Ease::CircInOut, &Easing::CircInOut},     Case{Ease::Linear, &Easing::Linear},
             Case{Ease::Power0, &Easing::Linear},           Case{Ease::Spring, &Easing::Spring},
             Case{Ease::BounceIn, &Easing::BounceIn},       Case{Ease::BounceOut, &Easing::BounceOut},
             Case{Ease::BounceInOut, &Easing::BounceInOut}, Case{Ease::BackIn, &Easing::BackIn},
             Case{Ease::BackOut, &Easing::BackOut},         Case{Ease::BackInOut, &Easing::BackInOut},
             Case{Ease::ElasticIn, &Easing::ElasticIn},     Case{Ease::ElasticOut, &Easing::ElasticOut},
             Case{Ease::ElasticInOut, &Easing::ElasticInOut},
         }) {
        EXPECT_EQ(Easing::GetEasingFunction(c.member), c.expected) << static_cast<int32_t>(c.member);
    }
    EXPECT_EQ(Easing::GetEasingFunction(Ease::Power2In), Easing::GetEasingFunction(Ease::CubicIn));
}

TEST(EasingDispatch, ValuesOutside0To44HaveNoCurve) {
    // 45 and -1 are the nearest values outside the range; the two extremes would expose an index
    // calculation that overflows. The result is a null pointer, so whoever casts a number to Ease
    // has to check it before calling.
    for (int32_t value : {45, -1, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(Easing::GetEasingFunction(static_cast<Ease>(value)), nullptr) << value;
    }
}

} // namespace
} // namespace jp
