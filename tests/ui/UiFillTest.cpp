/*
 * Checks how a fill method, origin and amount become rectangles in a unit square whose v axis
 * points up. Linear fills are compared rectangle by rectangle. Radial sweeps are probed at one
 * point per quadrant, through both the rectangles and the point test, so the two must agree. A
 * last test checks that the pieces of a radial fill stay in the square and apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/UiFill.h"

namespace jp {
namespace {

struct LinearCase {
    FillMethod method;
    FillOrigin origin;
    float amount;
    std::vector<UiRect> expected;
};

class UiFillLinearTest : public ::testing::TestWithParam<LinearCase> {};

TEST_P(UiFillLinearTest, ShowsAStripFromTheOrigin) {
    const LinearCase& c = GetParam();
    std::vector<UiRect> pieces;
    // The turning sense and the count of 16 are passed for linear fills too, but no expected strip
    // depends on them.
    UiFill::pieces(c.method, c.origin, true, c.amount, 16, pieces);
    EXPECT_EQ(pieces, c.expected);
}

// A strip from the far side starts at 1 - amount: Right at 0.25 gives x = 0.75. Zero, negative and
// NaN amounts give no piece, and 1.5 gives the whole square as one piece, even for a radial fill.
INSTANTIATE_TEST_SUITE_P(
    Amounts, UiFillLinearTest,
    ::testing::Values(LinearCase{FillMethod::Horizontal, FillOrigin::Left, 0.25f, {{0, 0, 0.25f, 1}}},
                      LinearCase{FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{0.75f, 0, 0.25f, 1}}},
                      LinearCase{FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{0, 0, 1, 0.5f}}},
                      LinearCase{FillMethod::Vertical, FillOrigin::Top, 0.5f, {{0, 0.5f, 1, 0.5f}}},
                      LinearCase{FillMethod::Horizontal, FillOrigin::Left, 0.0f, {}},
                      LinearCase{FillMethod::Vertical, FillOrigin::Top, -2.0f, {}},
                      LinearCase{FillMethod::Horizontal, FillOrigin::Left, NAN, {}},
                      LinearCase{FillMethod::Vertical, FillOrigin::Bottom, 1.0f, {{0, 0, 1, 1}}},
                      LinearCase{FillMethod::Radial360, FillOrigin::Top, 1.5f, {{0, 0, 1, 1}}}));

// Overlapping pieces count twice here, so an overlap also shows up as too much area.
float totalArea(const std::vector<UiRect>& pieces) {
    float area = 0;
    for (const UiRect& p : pieces) area += p.w * p.h;
    return area;
}

bool covered(const std::vector<UiRect>& pieces, float u, float v) {
    for (const UiRect& p : pieces) {
        if (p.contains({u, v})) return true;
    }
    return false;
}

struct RadialCase {
    FillOrigin origin;
    bool clockwise;
    float amount;
    // Quadrant centres: lower left, lower right, upper left, upper right.
    bool lowerLeft, lowerRight, upperLeft, upperRight;
};

class UiFillRadialTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(UiFillRadialTest, SweepsFromTheOriginInItsTurningSense) {
    const RadialCase& c = GetParam();
    std::vector<UiRect> pieces;
    UiFill::pieces(FillMethod::Radial360, c.origin, c.clockwise, c.amount, 128, pieces);
    // 0.3 * 128 = 38.4, so these heights fall between multiples of 1/128, where 0.25 would fall on
    // one.
    const struct {
        float u, v;
        bool inside;
    } probes[] = {{0.25f, 0.3f, c.lowerLeft}, {0.75f, 0.3f, c.lowerRight}, {0.25f, 0.7f, c.upperLeft},
                  {0.75f, 0.7f, c.upperRight}};
    for (const auto& p : probes) {
        EXPECT_EQ(UiFill::radialContains(c.origin, c.clockwise, c.amount, p.u, p.v), p.inside) << p.u << "," << p.v;
        EXPECT_EQ(covered(pieces, p.u, p.v), p.inside) << p.u << "," << p.v;
    }
    // The bands approximate the sweep's area closely.
    EXPECT_NEAR(totalArea(pieces), c.amount, 0.01f);
}

// Amounts are whole quarters, so each quadrant is wholly in or out and the area equals the amount.
// At 1/16 the swept triangle covers only about 0.052, which would miss the area check's tolerance.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, UiFillRadialTest,
    ::testing::Values(RadialCase{FillOrigin::Bottom, true, 0.25f, true, false, false, false},
                      RadialCase{FillOrigin::Bottom, false, 0.25f, false, true, false, false},
                      RadialCase{FillOrigin::Top, true, 0.5f, false, true, false, true},
                      RadialCase{FillOrigin::Left, true, 0.75f, false, true, true, true},
                      RadialCase{FillOrigin::Right, false, 0.5f, false, false, true, true}));

TEST(UiFillTest, RadialPiecesStayInsideTheSquareAndDoNotOverlap) {
    std::vector<UiRect> pieces;
    // Clockwise from the top, 0.6 passes the bottom by a tenth of a turn, so the shape reaches
    // into the lower left quadrant.
    UiFill::pieces(FillMethod::Radial360, FillOrigin::Top, true, 0.6f, 20, pieces);
    ASSERT_FALSE(pieces.empty());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const UiRect& p = pieces[i];
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x + p.w, 1.0f + 1e-6f);
        EXPECT_GT(p.w, 0.0f);
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const UiRect& q = pieces[j];
            // Touching edges count as apart. Only the vertical comparisons allow for rounding.
            const bool apart = q.x >= p.x + p.w || p.x >= q.x + q.w || q.y >= p.y + p.h - 1e-6f || p.y >= q.y + q.h - 1e-6f;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

} // namespace
} // namespace jp
