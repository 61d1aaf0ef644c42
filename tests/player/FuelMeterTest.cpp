/*
 * Checks how the fuel level drains, is refilled and drives the gauge. PlayerFixture supplies a
 * full tank and a running game; each frame step drains a fixed amount, and an empty tank ends the
 * game. Tests that need a steady level switch the game off first and call updateDisplay by hand.
 * The rest step frames and allow for the drain in what they expect.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "player/ColourDisplayControl.h"
#include "platform/ui/Image.h"
#include "platform/drawing/ParticleSystem.h"
#include "player/FuelMeter.h"
#include "player/PlayerFixture.h"
#include "support/AllocationCounter.h"

namespace jp::test {

using FuelMeterTest = PlayerFixture;

TEST_F(FuelMeterTest, AFullTankWithoutPickupsEndsTheGameOnFrame556) {
    // At 0.0018 a frame, 555 frames use 0.999 of the tank and the 556th empties it. The limit of
    // 1000 ends the loop if the game never does.
    const int frames = stepWhile([this] { return state().gameOn; }, 1000);
    EXPECT_EQ(frames, 556);
    EXPECT_TRUE(log().has(LogLevel::Info, "NO FUEL! Game over!"));
    EXPECT_EQ(noFuelEffects, 1);
    ASSERT_EQ(fuel->sceneObject().childCount(), 1u);
    EXPECT_EQ(fuel->sceneObject().child(0).name(), "NoFuel");
    // Game over happens once: the dry tank drains no further.
    const float left = fuel->fuelLeft;
    step(10);
    EXPECT_EQ(fuel->fuelLeft, left);
    EXPECT_EQ(noFuelEffects, 1);
}

TEST_F(FuelMeterTest, AGameAfterARunDryOneStartsWithAFullTankToo) {
    for (int round = 0; round < 3; ++round) {
        fuel->completelyRefuel(); // what the per-game reset does
        state().gameOn = true;
        const int frames = stepWhile([this] { return state().gameOn; }, 1000);
        EXPECT_EQ(frames, 556) << "game " << round;
        // 556 * 0.0018 = 1.0008 is more than the tank holds, yet the level stops at exactly 0 and
        // not at -0.0008.
        EXPECT_EQ(fuel->fuelLeft, 0.0f);
    }
}

TEST_F(FuelMeterTest, RefuelCapsAtFullAndPartialRefillsSparkle) {
    struct Case {
        float level;
        float added;
        float expected;
        bool sparkles;
    };
    // The sparkle depends on the amount added, not on the level reached: adding 1.0 shows none
    // even from -0.5, where the tank ends half full. In the first case 0.95 + 0.075 = 1.025 is
    // capped at 1.
    const Case cases[] = {
        {0.95f, 0.075f, 1.0f, true},
        {0.3f, 1.0f, 1.0f, false},
        {0.2f, 0.5f, 0.7f, true},
        {-0.5f, 1.0f, 0.5f, false},
    };
    step();
    for (const Case& c : cases) {
        // Particles from the previous case would otherwise count as this one's sparkle.
        coinParticles->stop();
        coinParticles->clear();
        fuel->fuelLeft = c.level;
        fuel->refuel(c.added);
        EXPECT_FLOAT_EQ(fuel->fuelLeft, c.expected) << c.level << " + " << c.added;
        EXPECT_EQ(coinParticles->isEmitting(), c.sparkles) << c.level << " + " << c.added;
    }
}

TEST_F(FuelMeterTest, NoDrainAndNoFrameWithoutAGame) {
    state().gameOn = false;
    step(30);
    EXPECT_FLOAT_EQ(fuel->fuelLeft, 1.0f);
    EXPECT_FALSE(gaugeBackground->activeSelf());
    EXPECT_FALSE(fuel->showMeter);
    state().gameOn = true;
    step();
    EXPECT_TRUE(gaugeBackground->activeSelf());
    EXPECT_TRUE(fuel->showMeter);
    // The frame that shows the gauge again also drains already.
    EXPECT_FLOAT_EQ(fuel->fuelLeft, 1.0f - FuelMeter::fuelDrainPerFrame);
}

TEST_F(FuelMeterTest, TheGaugeShowsTheLevelInTheInterfaceColour) {
    step();
    fuel->fuelLeft = 0.5f;
    step(2);
    EXPECT_NEAR(gauge->fillAmount(), fuel->fuelLeft, 1e-6f);
    EXPECT_EQ(gauge->colour(), colours->catUIDisplayColour);
    EXPECT_NEAR(gauge->colour().g, 0.5f, 0.01f);
}

TEST_F(FuelMeterTest, LowFuelFlashesUntilTheLevelClimbsAboveTheThreshold) {
    state().gameOn = false; // the level stays where the test puts it
    step();
    // Below the fixture's threshold of 0.25, so the flash starts within updateDisplay itself,
    // without a frame step.
    fuel->fuelLeft = 0.2f;
    fuel->updateDisplay();
    EXPECT_TRUE(fuel->flashing);
    EXPECT_EQ(gauge->colour(), Colour::black());
    EXPECT_EQ(flashPulse->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    // The fixture sets flashSpeed to 0.15. At 0.2 s the pulse is in the normal-sized part of its
    // cycle, and at 0.35 s in the enlarged part of the next.
    stepSeconds(0.2f);
    EXPECT_EQ(flashPulse->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
    stepSeconds(0.15f); // a new cycle has begun
    EXPECT_EQ(flashPulse->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));

    fuel->fuelLeft = 0.6f;
    fuel->updateDisplay();
    EXPECT_FALSE(fuel->flashing);
    // The running cycle finishes and none follows.
    stepSeconds(1.0f);
    EXPECT_EQ(flashPulse->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(FuelMeterTest, ExactlyAtTheThresholdNothingChanges) {
    state().gameOn = false;
    step();
    // The threshold itself belongs to neither side: a flash in progress goes on and none begins,
    // so the flag keeps whichever value it had.
    for (bool flashing : {false, true}) {
        fuel->flashing = flashing;
        fuel->fuelLeft = fuel->flashThreshold;
        fuel->updateDisplay();
        EXPECT_EQ(fuel->flashing, flashing);
    }
}

TEST_F(FuelMeterTest, CompletelyRefuelFillsLikeTheReset) {
    step();
    fuel->fuelLeft = 0.1f;
    fuel->completelyRefuel();
    EXPECT_FLOAT_EQ(fuel->fuelLeft, 1.0f);
}

TEST_F(FuelMeterTest, DrainingAndFlashingAllocateNothing) {
    step();
    // Low enough to flash, yet enough for the 90 frames below: 90 * 0.0018 = 0.162, so the tank
    // does not run dry and no game-over effect is created during the count.
    fuel->fuelLeft = 0.2f;
    step(30); // the flash is under way
    ASSERT_TRUE(fuel->flashing);
    // Counting starts after the warm-up, so what the start of the flash allocates is not included.
    AllocationCounter allocations;
    step(60);
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace jp::test
