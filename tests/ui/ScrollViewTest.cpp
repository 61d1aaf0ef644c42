/*
 * Drives a ScrollView with simulated touches and keys and checks its offset together with the
 * clicks of a button in its list. The offset runs from 0, the list's top, to maxOffset. A drag
 * makes the button non-interactable until it ends, which is what keeps its release from clicking.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "support/SceneFixture.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// A viewport filling a 1080 x 1920 screen with a list of 3000 reference pixels pinned to
// its top, holding one button at the top.
class ScrollViewTest : public ::testing::Test, public test::SceneFixture {
protected:
    // The content is set before the first step, so the view has its list from its first frame. At
    // offset 0 the button covers x 140 to 940 and y 1620 to 1920, where all the touches below
    // fall.
    ScrollViewTest() {
        engine().setScreenSize(1080, 1920);
        SceneObject& canvas = test::makeCanvas();
        viewport = &test::makeWidget(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Viewport");
        SceneObject& list = test::makeWidget(*viewport, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {1000, 3000}, {0, 0}}, "List");
        SceneObject& item = test::makeWidget(list, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {800, 300}, {0, 0}}, "Item");
        button = &item.addComponent<Button>();
        button->onClick().add([this] { ++clicks; });
        scroll = &viewport->addComponent<ScrollView>();
        scroll->content = *list.getComponent<RectTransform>();
        step();
    }

    // The scene's objects, not owned by the fixture.
    SceneObject* viewport = nullptr;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, ASmallMoveIsAPressAndALongerOneADragThatBuysNothing) {
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 3000.0f - 1920.0f);
    touchDown(540, 1800);
    step();
    touchMove(540, 1810);
    step();
    touchUp(540, 1810);
    step();
    EXPECT_EQ(clicks, 1) << "10 pixels is still a press";
    EXPECT_EQ(scroll->offset(), 0.0f);

    touchDown(540, 1800);
    step();
    touchMove(540, 1900);
    step();
    // The list follows the finger upwards by the whole 100 pixels from where it went down, with
    // nothing taken off for the distance that tells a drag from a press.
    EXPECT_FLOAT_EQ(scroll->offset(), 100.0f);
    EXPECT_FALSE(button->interactable());
    // 50 below the starting point, which would be an offset of -50 without the limit.
    touchMove(540, 1750);
    step();
    EXPECT_EQ(scroll->offset(), 0.0f) << "never above its top";
    touchMove(540, 1830);
    step();
    touchUp(540, 1830);
    step();
    EXPECT_EQ(clicks, 1) << "a drag released on the button is no click";
    EXPECT_TRUE(button->interactable());
}

TEST_F(ScrollViewTest, KeysScrollByAStepWithinTheList) {
    // Twenty steps must cover the 1080 pixels of travel, so this needs a keyStep of at least 54.
    for (int i = 0; i < 20; ++i) {
        pressKey(Key::Down);
        step(2);
    }
    EXPECT_FLOAT_EQ(scroll->offset(), scroll->maxOffset());
    pressKey(Key::Up);
    step(2);
    // Presses past the end must not add up: a single Up moves back one full step from the limit.
    EXPECT_FLOAT_EQ(scroll->offset(), scroll->maxOffset() - ScrollView::keyStep);
}

TEST_F(ScrollViewTest, ADragWhoseEndItMissedLetsTheButtonsGo) {
    touchDown(540, 1800);
    step();
    touchMove(540, 1900);
    step();
    // Without this the check after switching back on would prove nothing.
    ASSERT_FALSE(button->interactable());
    // Switched off while the finger lifts: it never sees the end.
    viewport->setActive(false);
    touchUp(540, 1900);
    step(2);
    viewport->setActive(true);
    step();
    EXPECT_TRUE(button->interactable());
    touchDown(540, 1800);
    step();
    touchUp(540, 1800);
    step();
    // The one click is the new press; the interrupted drag added none.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace jp
