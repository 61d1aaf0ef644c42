/*
 * Checks where RectTransform places widgets, given their anchors, pivot, size and position, and
 * which points they contain. Widgets are laid out on a canvas of 1080 x 1920 reference pixels,
 * which is scaled to fit the game area and centred in it. Screen rectangles have their origin at
 * the bottom left with y growing upwards, so a rect's x and y are its lower left corner. Most
 * tests pass the game area's size to screenRect and contains; the calls without a size use the
 * engine's.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// The tolerance of a thousandth of a pixel absorbs float rounding in the anchor and scale
// arithmetic.
void expectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

class RectTransformTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Initialised after the SceneFixture base, so the fixture is set up by the time the canvas is
    // made.
    SceneObject& canvas = test::makeCanvas();
};

struct LayoutCase {
    const char* what;
    // In order: lower anchor, upper anchor, pivot, size, position. The size is added to the span
    // between the anchors, so a negative one on a stretched widget is a margin.
    test::WidgetLayout layout;
    UiRect atReference; // on a 1080 x 1920 game area
    UiRect atHalf;      // on a 540 x 960 game area
};

class RectTransformLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

// The same widget is asked for both sizes in turn, so the answer must come from the size passed in
// and not from an earlier layout.
TEST_P(RectTransformLayoutTest, ScreenRectFollowsAnchorsPivotAndSizeAtEverySize) {
    const LayoutCase& c = GetParam();
    auto& rt = *test::makeWidget(canvas, c.layout).getComponent<RectTransform>();
    expectRect(rt.screenRect(1080, 1920), c.atReference);
    expectRect(rt.screenRect(540, 960), c.atHalf);
}

// The pinned box has its anchor at (0, 1920); moved by (20, -30), its top left pivot is at (20,
// 1890), and 100 less for the height gives y 1790. With the pivot off centre, the lower right
// corner lies at (550, 970), so the box starts at x 450. The second rectangle of each case is the
// first one halved.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectTransformLayoutTest,
    ::testing::Values(
        LayoutCase{"centred box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
                   {440, 910, 200, 100}, {220, 455, 100, 50}},
        LayoutCase{"pinned to the top left, moved in", {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}},
                   {20, 1790, 200, 100}, {10, 895, 100, 50}},
        LayoutCase{"stretched with a 20 pixel margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
                   {20, 20, 1040, 1880}, {10, 10, 520, 940}},
        LayoutCase{"bar along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 50}},
                   {0, 50, 1080, 150}, {0, 25, 540, 75}},
        LayoutCase{"pivot off centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {10, 10}},
                   {450, 970, 100, 100}, {225, 485, 50, 50}}),
    [](const auto& testCase) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names. The cast is
        // needed because isalnum is undefined for negative char values.
        for (const char* p = testCase.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(RectTransformTest, OtherShapesOfGameAreaFitTheCanvasAndCentreIt) {
    // At 1200 x 1920 the scale stays 1 and each side bar is (1200 - 1080) / 2 = 60 wide, so x is
    // 60 + 20. At 1080 x 2340 the bars are 210 high, so y is 1790 + 210.
    auto& rt = *test::makeWidget(canvas, {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}}).getComponent<RectTransform>();
    // Wider than 9:16: full height, bars left and right.
    expectRect(rt.screenRect(1200, 1920), {80, 1790, 200, 100});
    // Taller: full width, bars above and below.
    expectRect(rt.screenRect(1080, 2340), {20, 2000, 200, 100});
    // The smaller of width / 1080 and height / 1920 wins: 1.33 and 1 give 1, 0.5 and 1 give 0.5.
    EXPECT_FLOAT_EQ(Canvas::scaleFor(1440, 1920), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::scaleFor(540, 1920), 0.5f);
}

TEST_F(RectTransformTest, RectIsInTheWidgetsOwnSpaceAroundThePivot) {
    auto& stretched = *test::makeWidget(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}}).getComponent<RectTransform>();
    // The pivot is the origin, so the lower left corner is minus pivot times size: -0.5 * 1040 and
    // -0.5 * 1880.
    expectRect(stretched.rect(), {-520, -940, 1040, 1880});
    auto& corner = *test::makeWidget(canvas, {{0, 0}, {0, 0}, {0, 1}, {30, 60}, {0, 0}}).getComponent<RectTransform>();
    expectRect(corner.rect(), {0, -60, 30, 60});
}

TEST_F(RectTransformTest, ChildWidgetsLayOutAgainstTheirParentThroughPlainObjects) {
    SceneObject& panel = test::makeWidget(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}});
    // A plain grouping object passes the panel's rect on but moves its children.
    SceneObject& group = SceneObject::create("group", &panel);
    group.transform().setLocalPosition({-100, 0, 0});
    auto& badge = *test::makeWidget(group, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}}).getComponent<RectTransform>();
    // The panel's top right corner is (520, 940) from its centre at (540, 960). The group's shift
    // of -100 puts the badge's pivot at (960, 1900) on screen, and the box reaches 50 left and
    // down from there.
    expectRect(badge.screenRect(1080, 1920), {910, 1850, 50, 50});
    expectRect(badge.screenRect(540, 960), {455, 925, 25, 25});
    // A parent's scale reaches its children: the badge's corner (520, 940) in the
    // group's space lands at (-100, 0) + 0.5 * (520, 940) in the panel's.
    group.transform().setLocalScale({0.5f, 0.5f, 1});
    // The corner is now (160, 470) from the panel's centre, (700, 1430) on screen, and the badge
    // itself shrinks to 25.
    expectRect(badge.screenRect(1080, 1920), {675, 1405, 25, 25});
}

TEST_F(RectTransformTest, AnchoredPositionIsTheLocalPosition) {
    SceneObject& widget = test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    auto& rt = *widget.getComponent<RectTransform>();
    // What an animation clip or an easing routine does to an object...
    widget.transform().setLocalPosition({30, -40, 5});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, -40));
    // The centre moves to (570, 920), and half the size comes off each way.
    expectRect(rt.screenRect(1080, 1920), {520, 870, 100, 100});
    // ...and back; depth is left alone.
    rt.setAnchoredPosition({1, 2});
    EXPECT_EQ(widget.transform().localPosition(), Vector3(1, 2, 5));
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    SceneObject& widget = test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    auto& rt = *widget.getComponent<RectTransform>();
    widget.transform().setLocalScale({2, 2, 1});
    expectRect(rt.screenRect(1080, 1920), {340, 860, 400, 200});
    widget.transform().setLocalScale({1, 1, 1});
    widget.transform().setLocalRotation(90);
    // screenRect gives the upright box around the turned shape, so width and height change places
    // about the same centre.
    expectRect(rt.screenRect(1080, 1920), {490, 860, 100, 200});
    // Hit testing follows the turned shape, not its bounding box alone.
    EXPECT_TRUE(rt.contains({540, 1050}, 1080, 1920));
    // This point lies in the unturned box, 440 to 640 across, but not in the turned one, 490 to
    // 590.
    EXPECT_FALSE(rt.contains({620, 960}, 1080, 1920));
    // The canvas object's own transform plays no part.
    canvas.transform().setLocalScale({3, 3, 1});
    EXPECT_TRUE(rt.contains({540, 1050}, 1080, 1920));
}

TEST_F(RectTransformTest, HitTestingUsesTheGameAreaWithTheOriginAtTheBottomLeft) {
    engine().setScreenSize(540, 960);
    auto& rt = *test::makeWidget(canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}}).getComponent<RectTransform>();
    // 100 x 50 game-area pixels at the bottom left corner.
    EXPECT_TRUE(rt.contains({0, 0}));
    // The left and bottom edges belong to the widget, the right and top edges do not, so widgets
    // that touch never share a point.
    EXPECT_TRUE(rt.contains({99.9f, 49.9f}));
    EXPECT_FALSE(rt.contains({100, 10}));
    EXPECT_FALSE(rt.contains({10, 50}));
    EXPECT_FALSE(rt.contains({10, 900}));
    expectRect(rt.screenRect(), {0, 0, 100, 50});
}

TEST_F(RectTransformTest, AWidgetScaledToNothingContainsNoPoint) {
    SceneObject& widget = test::makeWidget(canvas, {});
    // A scale of 0 has no inverse to bring a point back into the widget's space; contains must
    // answer false all the same.
    widget.transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(widget.getComponent<RectTransform>()->contains({540, 960}, 1080, 1920));
}

} // namespace
} // namespace jp
