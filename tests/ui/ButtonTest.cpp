#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/engine/UiEventSystem.h"
#include "support/SceneFixture.h"
#include "support/AllocationCounter.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// The game area is the reference 1080 x 1920, so reference and screen pixels agree.
// Every button here is 200 x 100 at the canvas centre unless moved: screen x 440..640,
// y 910..1010.
constexpr Vector2 onCentre{540, 960};
constexpr Vector2 offCentre{100, 100};

class ButtonTest : public ::testing::Test, public test::SceneFixture {
protected:
    Button& makeButton(SceneObject& parent, const std::string& name, Vector2 position = {0, 0}) {
        SceneObject& object = test::makeWidget(parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, position}, name);
        Button& button = object.addComponent<Button>();
        record(button, name);
        return button;
    }
    // Every event of the button lands in `events` as "name event".
    void record(Button& button, const std::string& name) {
        button.onPointerEnter().add([this, name] { events.push_back(name + " enter"); });
        button.onPointerDown().add([this, name] { events.push_back(name + " down"); });
        button.onPointerUp().add([this, name] { events.push_back(name + " up"); });
        button.onClick().add([this, name] { events.push_back(name + " click"); });
        button.onPointerExit().add([this, name] { events.push_back(name + " exit"); });
    }
    // Moves a finger along the points: down on the first, up on the last, one frame each.
    void stroke(const std::vector<Vector2>& points) {
        touchDown(points.front().x, points.front().y);
        step();
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            touchMove(points[i].x, points[i].y);
            step();
        }
        touchUp(points.back().x, points.back().y);
        step();
    }

    SceneObject& canvas = test::makeCanvas();
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

struct StrokeCase {
    const char* what;
    std::vector<Vector2> points;
    Events expected;
};

class ButtonStrokeTest : public ButtonTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(ButtonStrokeTest, ClicksOnlyWhenThePressBeganAndEndedOnIt) {
    makeButton(canvas, "play");
    stroke(GetParam().points);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, ButtonStrokeTest,
    ::testing::Values(
        StrokeCase{"tap", {onCentre, onCentre}, {"play enter", "play down", "play up", "play click", "play exit"}},
        StrokeCase{"began elsewhere", {offCentre, onCentre, onCentre}, {"play enter", "play exit"}},
        StrokeCase{"released outside", {onCentre, offCentre}, {"play enter", "play down", "play exit", "play up"}},
        StrokeCase{"slid off and back on",
                   {onCentre, offCentre, onCentre, onCentre},
                   {"play enter", "play down", "play exit", "play enter", "play up", "play click", "play exit"}},
        StrokeCase{"never near it", {offCentre, offCentre}, {}}),
    [](const auto& testCase) {
        std::string name;
        for (const char* p = testCase.param.what; *p; ++p) name += *p == ' ' ? '_' : *p;
        return name;
    });

TEST_F(ButtonTest, TheClickComesWithTheRelease) {
    makeButton(canvas, "play");
    touchDown(onCentre.x, onCentre.y);
    step(5);
    EXPECT_EQ(events, (Events{"play enter", "play down"}));
    touchUp(onCentre.x, onCentre.y);
    step();
    EXPECT_EQ(events.back(), "play exit");
    EXPECT_EQ(events.at(3), "play click");
}

TEST_F(ButtonTest, TheTopmostButtonGetsThePress) {
    // Later siblings draw over earlier ones; children over their parents; a canvas of
    // higher sorting order over one made later in the scene.
    makeButton(canvas, "under");
    makeButton(canvas, "over", {50, 0});
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_EQ(events, (Events{"over enter", "over down", "over up", "over click", "over exit"}));

    events.clear();
    Button& parent = makeButton(canvas, "parent", {0, 500});
    makeButton(parent.sceneObject(), "child");
    tap(onCentre.x, onCentre.y + 500);
    step(2);
    EXPECT_EQ(events.at(1), "child down");

    events.clear();
    SceneObject& popover = test::makeCanvas("Popover", 5);
    makeButton(popover, "popover");
    SceneObject& later = test::makeCanvas("Later", 0);
    makeButton(later, "later");
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_EQ(events.at(1), "popover down");
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(ButtonTest, ANonInteractableButtonGetsNothing) {
    makeButton(canvas, "locked").setInteractable(false);
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_TRUE(events.empty());

    // Without a picture of its own it lets the press through to what lies below...
    makeButton(canvas, "below", {0, 500});
    Button& over = makeButton(canvas, "over", {0, 500});
    over.setInteractable(false);
    tap(onCentre.x, onCentre.y + 500);
    step(2);
    EXPECT_EQ(events.at(1), "below down");

    // ...with one (its background) it swallows the press, as a greyed-out button should.
    events.clear();
    over.sceneObject().addComponent<Image>();
    tap(onCentre.x, onCentre.y + 500);
    step(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ImagesCatchTouchesOnlyAsRaycastTargets) {
    makeButton(canvas, "play");
    SceneObject& overlay = test::makeWidget(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "overlay");
    Image& shade = overlay.addComponent<Image>();
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_TRUE(events.empty());
    shade.setRaycastTarget(false);
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_EQ(events.size(), 5u);
    // A picture inside a button hands its presses to the button.
    events.clear();
    Button& framed = makeButton(canvas, "framed", {0, -500});
    test::makeWidget(framed.sceneObject(), {}, "icon").addComponent<Image>();
    tap(onCentre.x, onCentre.y - 500);
    step(2);
    EXPECT_EQ(events.at(3), "framed click");
}

TEST_F(ButtonTest, HiddenOrDisabledButtonsAndCanvasesGetNothing) {
    Button& button = makeButton(canvas, "play");
    button.sceneObject().setActive(false);
    tap(onCentre.x, onCentre.y);
    step(2);
    button.sceneObject().setActive(true);
    canvas.getComponent<Canvas>()->setEnabled(false);
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, GameTapsStillSeeEveryTouch) {
    makeButton(canvas, "play");
    touchDown(onCentre.x, onCentre.y);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
}

TEST_F(ButtonTest, EachFingerPressesItsOwnButton) {
    makeButton(canvas, "left", {-300, 0});
    makeButton(canvas, "right", {300, 0});
    touchDown(240, 960, 0);
    touchDown(840, 960, 1);
    step();
    touchUp(240, 960, 0);
    step();
    touchUp(840, 960, 1);
    step();
    EXPECT_EQ(events, (Events{"left enter", "left down", "right enter", "right down", "left up", "left click",
                              "left exit", "right up", "right click", "right exit"}));
}

// A click that takes the frame (it opened a popover, say) leaves the frame's other
// fingers nothing to click or press, and the keys and game taps of the frame nothing to
// see; their presses still end, and the next frame is whole again.
TEST_F(ButtonTest, AClickThatTakesTheFrameLeavesItsOtherPressesNothing) {
    makeButton(canvas, "left", {-300, 0}).onClick().add([] { Input::takeFrame(); });
    makeButton(canvas, "right", {300, 0});
    touchDown(240, 960, 0);
    touchDown(840, 960, 1);
    step();
    touchUp(240, 960, 0);
    touchUp(840, 960, 1);
    touchDown(540, 400, 2);
    keyDown(Key::Return);
    step();
    EXPECT_EQ(events, (Events{"left enter", "left down", "right enter", "right down", "left up", "left click",
                              "left exit", "right up", "right exit"}));
    EXPECT_FALSE(Input::getKeyDown(Key::Return));
    EXPECT_EQ(Input::touchCount(), 0);
    // What the frame held stays for those that record it.
    EXPECT_TRUE(engine().input().keyDownNow(Key::Return));
    EXPECT_EQ(engine().input().touchCountNow(), 3);
    events.clear();
    touchUp(540, 400, 2);
    tap(840, 960, 3);
    step();
    EXPECT_EQ(Input::touchCount(), 2);
    step();
    EXPECT_EQ(events, (Events{"right enter", "right down", "right up", "right click", "right exit"}));
}

TEST_F(ButtonTest, ButtonsGoneOrTurnedOffMidPressAreLeftAlone) {
    Button& first = makeButton(canvas, "first");
    touchDown(onCentre.x, onCentre.y);
    step();
    first.sceneObject().destroy();
    step();
    touchUp(onCentre.x, onCentre.y);
    step();
    EXPECT_EQ(events, (Events{"first enter", "first down"}));

    // Turned off while held: it stops catching the finger, so the press ends as if
    // released outside (exit, up) and does not click.
    events.clear();
    Button& second = makeButton(canvas, "second");
    touchDown(onCentre.x, onCentre.y);
    step();
    second.setInteractable(false);
    touchUp(onCentre.x, onCentre.y);
    step();
    EXPECT_EQ(events, (Events{"second enter", "second down", "second exit", "second up"}));
}

// A swipe takes its finger: the press ends there (up, exit) and the finger clicks and
// hovers nothing more, on that button or another, until it lifts; the next finger is
// a press again.
TEST_F(ButtonTest, AFingerTakenByAGestureEndsItsPressAndClicksNothing) {
    makeButton(canvas, "play");
    makeButton(canvas, "other", {0, 300});
    touchDown(onCentre.x, onCentre.y, 3);
    step();
    engine().ui().cancelPress(3);
    EXPECT_EQ(events, (Events{"play enter", "play down", "play up", "play exit"}));
    touchMove(onCentre.x, onCentre.y + 300, 3);
    step();
    touchMove(onCentre.x, onCentre.y, 3);
    step();
    touchUp(onCentre.x, onCentre.y, 3);
    step();
    engine().ui().cancelPress(3); // lifted: no longer known
    EXPECT_EQ(events, (Events{"play enter", "play down", "play up", "play exit"}));

    events.clear();
    tap(onCentre.x, onCentre.y, 3);
    step(2);
    EXPECT_EQ(events, (Events{"play enter", "play down", "play up", "play click", "play exit"}));
}

TEST_F(ButtonTest, AnActionMayChangeTheSceneAndItsOwnActions) {
    Button& button = makeButton(canvas, "play");
    int clicks = 0;
    button.onClick().add([&] {
        ++clicks;
        button.onClick().clear();
        button.onClick().add([&] { clicks += 100; });
        makeButton(canvas, "new");
    });
    tap(onCentre.x, onCentre.y);
    step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonAtAnswersForAnyPoint) {
    Button& button = makeButton(canvas, "play");
    step();
    EXPECT_EQ(engine().ui().buttonAt(onCentre), &button);
    EXPECT_EQ(engine().ui().buttonAt(offCentre), nullptr);
    // Asked every frame for every finger held down, it must not allocate.
    const test::AllocationCounter counter;
    engine().ui().buttonAt(onCentre);
    EXPECT_EQ(counter.count(), 0u);
    // The game area, not the reference size, is what touches are measured in.
    engine().setScreenSize(540, 960);
    EXPECT_EQ(engine().ui().buttonAt({270, 480}), &button);
    EXPECT_EQ(engine().ui().buttonAt(onCentre), nullptr);
}

// What lies under a point and catches touches, bottom first, buttons' or not: what the
// main scene reads to tell a tap on a card of buttons from a tap on nothing.
TEST_F(ButtonTest, CatchersAtListsTheWidgetsUnderAPointThatCatchTouchesBottomFirst) {
    SceneObject& card = test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {0, 0}}, "card");
    card.addComponent<Image>();
    Button& button = makeButton(card, "play");
    SceneObject& glass = test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {0, 0}}, "glass");
    glass.addComponent<Image>().setRaycastTarget(false);
    step();
    using Caught = std::vector<const SceneObject*>;
    Caught caught;
    engine().ui().catchersAt(onCentre, caught);
    EXPECT_EQ(caught, (Caught{&card, &button.sceneObject()}));
    engine().ui().catchersAt({300, 960}, caught); // on the card, beside the button
    EXPECT_EQ(caught, Caught{&card});
    engine().ui().catchersAt(offCentre, caught);
    EXPECT_TRUE(caught.empty());
    // A button that cannot be pressed catches nothing of its own.
    button.setInteractable(false);
    engine().ui().catchersAt(onCentre, caught);
    EXPECT_EQ(caught, Caught{&card});
}

} // namespace
} // namespace jp
