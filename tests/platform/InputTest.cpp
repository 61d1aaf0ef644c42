#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class InputTest : public ::testing::Test, public test::SceneFixture {
protected:
    // How many frames of the next `frames` see a touch that began.
    int framesSeeingBegan(int frames) {
        int seen = 0;
        for (int i = 0; i < frames; ++i) {
            step();
            for (int t = 0; t < Input::touchCount(); ++t) seen += Input::getTouch(t).phase == TouchPhase::Began;
        }
        return seen;
    }
};

TEST_F(InputTest, APressAndReleaseInOneFrameIsSeenAsBeganExactlyOnce) {
    tap(10, 20);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(10, 20));
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventsWaitForTheNextSimulationFrameAndAreNeverDoubled) {
    // A rendered frame that runs no simulation frame leaves the press queued...
    tap(1, 1);
    EXPECT_EQ(framesSeeingBegan(0), 0);
    // ...and one that runs two sees it in the first only.
    EXPECT_EQ(framesSeeingBegan(2), 1);
    // Two quick presses of one finger are two frames of "began".
    tap(1, 1);
    tap(1, 1);
    EXPECT_EQ(framesSeeingBegan(6), 2);
}

TEST_F(InputTest, HeldTouchesTurnStationaryOrMoved) {
    touchDown(5, 5);
    step();
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    touchMove(6, 7);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(6, 7));
    touchDown(50, 50, 1);
    step();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    pressKey(Key::Space);
    step();
    EXPECT_TRUE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKey(Key::Space));
    step();
    EXPECT_FALSE(Input::getKeyDown(Key::Space));
    EXPECT_TRUE(Input::getKeyUp(Key::Space));
    EXPECT_FALSE(Input::getKey(Key::Space));

    keyDown(Key::R);
    keyDown(Key::R); // auto-repeat while held
    step();
    step();
    EXPECT_FALSE(Input::getKeyDown(Key::R));
    EXPECT_TRUE(Input::getKey(Key::R));
}

// The game asks the current engine's input; what it asked is kept there, the latest last,
// each strength within 0..1 and the time never below 0, whatever came in.
TEST_F(InputTest, ARumbleIsKeptByTheEnginesInputWithinItsRanges) {
    EXPECT_EQ(engine().input().rumbleCount(), 0u);
    EXPECT_EQ(engine().input().lastRumble(), Rumble{});
    const struct {
        Rumble asked;
        Rumble kept;
    } cases[] = {
        {{0.8f, 0.5f, 180}, {0.8f, 0.5f, 180}},
        {{1.5f, -0.2f, -40}, {1.0f, 0.0f, 0}},
        {{std::nanf(""), 1.0f, 30}, {0.0f, 1.0f, 30}},
    };
    unsigned count = 0;
    for (const auto& c : cases) {
        Input::rumble(c.asked.lowStrength, c.asked.highStrength, c.asked.milliseconds);
        EXPECT_EQ(engine().input().rumbleCount(), ++count);
        EXPECT_EQ(engine().input().lastRumble(), c.kept) << c.kept.lowStrength << " " << c.kept.highStrength;
    }
}

TEST(KeyNames, RoundTripAndUnknown) {
    for (const char* name : {"a", "z", "0", "space", "return", "escape", "left", "south", "east", "start"}) {
        EXPECT_STREQ(keyName(keyFromName(name)), name);
    }
    EXPECT_TRUE(isPadKey(keyFromName("south")));
    EXPECT_TRUE(isPadKey(Key::PadStart));
    EXPECT_FALSE(isPadKey(Key::Space));
    EXPECT_EQ(keyFromName("Space"), Key::Unknown);
    EXPECT_EQ(keyFromName(""), Key::Unknown);
}

} // namespace
} // namespace jp
