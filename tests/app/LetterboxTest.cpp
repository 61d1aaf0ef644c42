/*
 * Checks how a window is cut down to a centred game area within two aspect limits, and how window
 * points map into that area. Window y counts down from the top while game y counts up from the
 * area's bottom, so the mapping subtracts the offset and flips y.
 */
#include "platform/drawing/Letterbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace jp {
namespace {

TEST(Letterbox, FitsThePortraitAreaCentred) {
    struct Case {
        const char* what;
        int windowW, windowH;
        int x, y, w, h;
    };
    // At 540 x 1400 the narrowest shape, 900:1950, allows a height of 1170, which leaves 230 rows,
    // 115 on each side. At 541 x 600 the 91 spare columns are odd: 45 go left and 46 right.
    const std::vector<Case> cases = {
        {"default window, exact", 540, 960, 0, 0, 540, 960},
        {"narrowest allowed, exact", 900, 1950, 0, 0, 900, 1950},
        {"widest allowed, exact", 750, 1000, 0, 0, 750, 1000},
        {"too tall: bars above and below", 540, 1400, 0, 115, 540, 1170},
        {"too wide: bars left and right", 1920, 1080, 555, 0, 810, 1080},
        {"square", 1000, 1000, 125, 0, 750, 1000},
        {"odd bar split", 541, 600, 45, 0, 450, 600},
        {"degenerate window", 0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const Letterbox box(c.windowW, c.windowH);
        EXPECT_EQ(box.x(), c.x) << c.what;
        EXPECT_EQ(box.y(), c.y) << c.what;
        EXPECT_EQ(box.width(), c.w) << c.what;
        EXPECT_EQ(box.height(), c.h) << c.what;
        const double aspect = static_cast<double>(box.width()) / box.height();
        // The empty window's 1 x 1 area has an aspect of 1, outside the limits, so it skips this
        // check.
        if (c.windowW > 0) {
            EXPECT_GE(aspect, Letterbox::narrowestAspect - 1e-3) << c.what;
            EXPECT_LE(aspect, Letterbox::widestAspect + 1e-3) << c.what;
        }
    }
}

TEST(Letterbox, WindowPointsBecomeGameAreaPointsFromTheBottomLeft) {
    const Letterbox box(1920, 1080); // area at x 555, 810 x 1080
    struct Case {
        float wx, wy;
        bool inside;
        Vector2 game;
    };
    // The right and bottom edges are exclusive: x 1364.5 is inside and 1365 is not. Window y 1079
    // gives game y 1080 - 1079 = 1.
    const std::vector<Case> cases = {
        {555.0f, 1079.0f, true, {0.0f, 1.0f}},
        {555.0f + 405.0f, 540.0f, true, {405.0f, 540.0f}},
        {555.0f + 809.5f, 0.5f, true, {809.5f, 1079.5f}},
        {554.9f, 540.0f, false, {}},
        {555.0f + 810.0f, 540.0f, false, {}},
        {600.0f, 1080.0f, false, {}},
        {600.0f, -1.0f, false, {}},
    };
    for (const Case& c : cases) {
        const auto p = box.toGameArea(c.wx, c.wy);
        ASSERT_EQ(p.has_value(), c.inside) << c.wx << "," << c.wy;
        if (c.inside) {
            EXPECT_FLOAT_EQ(p->x, c.game.x);
            EXPECT_FLOAT_EQ(p->y, c.game.y);
        }
    }
}

TEST(Letterbox, ClampedPointsStayOnTheAreaEdge) {
    const Letterbox box(1920, 1080);
    // Clamped points may lie on the far edges that toGameArea refuses, such as x 810.
    EXPECT_EQ(box.toGameAreaClamped(0.0f, 540.0f), (Vector2{0.0f, 540.0f}));
    EXPECT_EQ(box.toGameAreaClamped(1919.0f, -50.0f), (Vector2{810.0f, 1080.0f}));
    EXPECT_EQ(box.toGameAreaClamped(700.0f, 5000.0f), (Vector2{145.0f, 0.0f}));
}

TEST(Letterbox, AnUnmeasuredWindowHasNoArea) {
    const Letterbox box;
    EXPECT_FALSE(box.toGameArea(0.0f, 0.0f));
}

} // namespace
} // namespace jp
