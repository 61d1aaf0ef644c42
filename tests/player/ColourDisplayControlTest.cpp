/*
 * Checks that the interface colour is a blend of two end colours weighted by the fuel level. The
 * fixture hangs a fuel meter below the colour display and keeps the game off, so a level set by a
 * test stays put. Tests then either call updateColour directly or step frames and read
 * catUIDisplayColour.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameController.h"
#include "player/ColourDisplayControl.h"
#include "player/FuelMeter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class ColourDisplayControlTest : public ::testing::Test, public test::SceneFixture {
protected:
    ColourDisplayControlTest()
        : display(object("Cat UI").addComponent<ColourDisplayControl>()),
          meter(object("Fuel Gauge", &display.sceneObject()).addComponent<FuelMeter>()) {
        meter.state = &state();
        state().gameOn = false; // the meter holds its level outside a game
        display.fuelMeter = meter;
        // Despite the names, startCol belongs to the full tank and endCol to the empty one.
        display.startCol = Colour::white();
        display.endCol = Colour(1.0f, 0.0f, 0.0f, 1.0f);
        step();
    }

    // Declared before meter because members are initialised in this order, and the gauge's object
    // is created as a child of this one's.
    ColourDisplayControl& display;
    FuelMeter& meter;
};

TEST_F(ColourDisplayControlTest, BlendsFromTheEmptyColourToTheFullOneWithTheFuelLevel) {
    struct Case {
        float fuel;
        Colour expected;
    };
    // Each channel is endCol + (startCol - endCol) * level. At 0.25 green is 0 + 1 * 0.25 = 0.25,
    // while red is 1 at both ends and stays 1.
    const std::vector<Case> table = {
        {0.5f, {1.0f, 0.5f, 0.5f, 1.0f}},
        {1.0f, Colour::white()},
        {0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        {0.25f, {1.0f, 0.25f, 0.25f, 1.0f}},
        // Outside the tank's range the level is clamped: exactly one end colour.
        {1.7f, Colour::white()},
        {-0.3f, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.fuel);
        meter.fuelLeft = c.fuel;
        display.updateColour();
        EXPECT_FLOAT_EQ(display.catUIDisplayColour.r, c.expected.r);
        EXPECT_FLOAT_EQ(display.catUIDisplayColour.g, c.expected.g);
        EXPECT_FLOAT_EQ(display.catUIDisplayColour.b, c.expected.b);
        EXPECT_FLOAT_EQ(display.catUIDisplayColour.a, c.expected.a);
    }
}

TEST_F(ColourDisplayControlTest, FollowsTheLevelEveryFrame) {
    // Alpha differs between the ends here, so the blend has to cover it too: half of 1 is 0.5.
    display.startCol = Colour(0.0f, 1.0f, 0.0f, 1.0f);
    display.endCol = Colour(0.0f, 0.0f, 0.0f, 0.0f);
    meter.fuelLeft = 0.5f;
    step();
    EXPECT_EQ(display.catUIDisplayColour, Colour(0.0f, 0.5f, 0.0f, 0.5f));
}

TEST_F(ColourDisplayControlTest, KeepsItsLastColourOnceTheMeterIsGone) {
    // An empty tank gives red, which differs from the white the fixture began with, so a fallback
    // to the start colour would be noticed.
    meter.fuelLeft = 0.0f;
    step();
    meter.sceneObject().destroy();
    step(2);
    EXPECT_EQ(display.catUIDisplayColour, Colour(1.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace jp
