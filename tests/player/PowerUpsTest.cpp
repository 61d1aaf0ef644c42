/*
 * Takes tagged coins in the fixture's scene and checks what each power does to the cat, the game
 * state, the visuals and the sounds. A test lets the scene settle with step, picks the cat's
 * ability with playCat where it matters, takes the coin, checks the immediate effect and, for the
 * timed powers, steps game time past the end. The expected times and strengths come from the first
 * table: a burst of 1.5 s, a magnet and a warp of 3 s, a freeze of 5 s, unless the ability changes
 * them. Waits stop about 0.1 s before or after an end, so that single frames do not decide the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "platform/physics/Collider.h"
#include "platform/drawing/SpriteRenderer.h"
#include "player/PlayerCatController.h"
#include "player/PlayerFixture.h"
#include "player/bubbleShield.h"

namespace jp::test {

using PowerUpsTest = PlayerFixture;

TEST_F(PowerUpsTest, PowerParametersFollowTheCurrentCatsAbility) {
    // What the cat's parameters must be under one ability. An ability changes at most one of them:
    // time makes the burst 4.5 s instead of 1.5 s, but the magnet 6 s instead of 3 s, so there is
    // no common factor.
    struct Case {
        PowerCoinType power;
        PowerEnhanceType enhance;
        float burstTime, magnetTime, freezeTime, warperTime;
        float burstSpeed, magnetSize;
        int bubbleValue;
        float slowDownDivisor;
        const char* error;
    };
    using P = PowerCoinType;
    using E = PowerEnhanceType;
    // The first row holds the plain values that the others are measured against. A pairing with no
    // meaning, such as shield with time, keeps the plain values and logs an error; chance and
    // other keep them too, but without an error.
    const Case cases[] = {
        {P::none, E::none, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, ""},
        {P::speed, E::time, 4.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, ""},
        {P::magnet, E::time, 1.5f, 6, 5, 3, 1.5f, 1.27f, 1, 4, ""},
        {P::freeze, E::time, 1.5f, 3, 15, 3, 1.5f, 1.27f, 1, 4, ""},
        {P::warp, E::time, 1.5f, 3, 5, 9, 1.5f, 1.27f, 1, 4, ""},
        {P::shield, E::time, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, "No TIME enhance available for shield coin"},
        {P::none, E::time, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, "No TIME enhance available for none coin"},
        {P::shield, E::enhance, 1.5f, 3, 5, 3, 1.5f, 1.27f, 2, 4, ""},
        {P::slow, E::enhance, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 2, ""},
        {P::speed, E::enhance, 1.5f, 3, 5, 3, 4.5f, 1.27f, 1, 4, ""},
        {P::magnet, E::enhance, 1.5f, 3, 5, 3, 1.5f, 3.175f, 1, 4, ""},
        {P::gem, E::enhance, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, "No POWER enhance available for gem coin"},
        {P::freeze, E::enhance, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, "No POWER enhance available for freeze coin"},
        {P::magnet, E::chance, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, ""},
        {P::speed, E::other, 1.5f, 3, 5, 3, 1.5f, 1.27f, 1, 4, ""},
    };
    step();
    // One cat after the other in the same scene: nothing carries over from the last.
    for (const Case& c : cases) {
        const std::string label = std::string(powerCoinTypeName(c.power)) + "/" +
                                  std::string(powerEnhanceTypeName(c.enhance));
        playCat(c.power, c.enhance);
        // Cleared after playCat, so an expected error must be logged while the coin is taken, and
        // one from the previous case cannot satisfy or spoil this one.
        log().clear();
        take("coin");
        EXPECT_FLOAT_EQ(cat->burstTime, c.burstTime) << label;
        EXPECT_FLOAT_EQ(cat->magnetTime, c.magnetTime) << label;
        EXPECT_FLOAT_EQ(cat->freezeTime, c.freezeTime) << label;
        EXPECT_FLOAT_EQ(cat->warperTime, c.warperTime) << label;
        EXPECT_FLOAT_EQ(cat->burstSpeed, c.burstSpeed) << label;
        EXPECT_FLOAT_EQ(cat->magnetSize, c.magnetSize) << label;
        EXPECT_EQ(cat->bubbleValue, c.bubbleValue) << label;
        EXPECT_FLOAT_EQ(cat->slowDownDivisor, c.slowDownDivisor) << label;
        // A row without a message demands that no error at all is logged, so a wrongly rejected
        // pairing fails too.
        if (*c.error) {
            EXPECT_TRUE(log().has(LogLevel::Error, c.error)) << label;
        } else {
            EXPECT_EQ(log().count(LogLevel::Error), 0u) << label;
        }
    }
}

TEST_F(PowerUpsTest, SpeedBurstEasesUpHoldsAndEasesBack) {
    step();
    take("speedBurstCoin");
    EXPECT_TRUE(cat->boosting);
    EXPECT_EQ(speedEffects, 1);
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_speed"), 1);
    // The ease up must be over by now: the modifier has reached the plain burstSpeed of 1.5 and
    // then stays there until burstTime is over.
    stepSeconds(0.45f);
    EXPECT_NEAR(state().gameSpeedModifier, 1.5f, 1e-4f);
    stepSeconds(0.95f); // 1.4 s after the coin
    EXPECT_NEAR(state().gameSpeedModifier, 1.5f, 1e-4f);
    EXPECT_TRUE(cat->boosting);
    stepSeconds(0.4f); // 1.8 s: the end step ran and its 0.2 s ease is over
    EXPECT_NEAR(state().gameSpeedModifier, 0.0f, 1e-4f);
    EXPECT_FALSE(cat->boosting);
}

TEST_F(PowerUpsTest, ASecondSpeedCoinWarnsAndStartsAnotherBurst) {
    step();
    take("speedBurstCoin");
    EXPECT_FALSE(log().has(LogLevel::Warning, "Aready boosting, going again!!!!"));
    // 0.5 s is well inside the first burst of 1.5 s, so the second coin finds the cat still
    // boosting, which is what sets off the warning.
    stepSeconds(0.5f);
    take("speedBurstCoin");
    EXPECT_TRUE(log().has(LogLevel::Warning, "Aready boosting, going again!!!!"));
    EXPECT_EQ(speedEffects, 2);
    // The first burst's end eases the modifier back although the second still runs.
    stepSeconds(1.3f); // 1.8 s after the first coin
    EXPECT_NEAR(state().gameSpeedModifier, 0.0f, 1e-4f);
    EXPECT_FALSE(cat->boosting);
}

TEST_F(PowerUpsTest, MagnetRunsForItsTimeWithItsRadius) {
    struct Case {
        PowerEnhanceType enhance;
        float radius;
    };
    // The enhance ability widens the radius from 1.27 to 3.175 but leaves the time at 3 s, so both
    // cases share the same waits.
    for (const Case c : {Case{PowerEnhanceType::none, 1.27f}, Case{PowerEnhanceType::enhance, 3.175f}}) {
        playCat(PowerCoinType::magnet, c.enhance);
        step();
        // Both cases run in one scene; without the clear, the second would count the sounds of the
        // first as well.
        played.clear();
        take("magnetCoin");
        EXPECT_TRUE(magnet->enabled());
        EXPECT_FLOAT_EQ(magnet->radius, c.radius);
        EXPECT_TRUE(magnetVis->activeState);
        EXPECT_EQ(timesPlayed("qz_sfx_game_coin_magnet"), 1);
        stepSeconds(2.9f);
        EXPECT_TRUE(magnet->enabled());
        // 2.9 s + 0.2 s = 3.1 s, just past the magnet's 3 s.
        stepSeconds(0.2f);
        EXPECT_FALSE(magnet->enabled());
        EXPECT_FALSE(magnetVis->activeState);
        EXPECT_EQ(timesPlayed("qz_sfx_game_magnetOff"), 1);
    }
}

TEST_F(PowerUpsTest, TwoMagnetsDoNotAddUp) {
    step();
    take("magnetCoin");
    stepSeconds(2.0f);
    // Taken at 2 s, this magnet would run until 5 s by itself. Each coin keeps its own end step,
    // and the earlier one does not know of the later coin.
    take("magnetCoin");
    // The first magnet's end switches the collider off 3 s after the first coin.
    stepSeconds(1.1f);
    EXPECT_FALSE(magnet->enabled());
    // Now at 5.1 s the second end step has run as well. It finds the collider already off but
    // still plays its sound, hence two sounds below.
    stepSeconds(2.0f);
    EXPECT_FALSE(magnet->enabled());
    EXPECT_EQ(timesPlayed("qz_sfx_game_magnetOff"), 2);
}

TEST_F(PowerUpsTest, FreezeWithTheTimeAbilityLastsFifteenSecondsWhileMagnetsKeepThree) {
    playCat(PowerCoinType::freeze, PowerEnhanceType::time);
    step();
    take("freezeCoin");
    EXPECT_TRUE(game->jawsFrozen);
    EXPECT_TRUE(topStrip->isFrozen);
    EXPECT_TRUE(bottomStrip->isFrozen);
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_freeze"), 1);
    // The magnet runs beside the freeze to show that the time ability lengthens only its own
    // power: the freeze goes from 5 s to 15 s, the magnet stays at 3 s.
    take("magnetCoin");
    stepSeconds(3.1f);
    EXPECT_FALSE(magnet->enabled());
    stepSeconds(11.7f); // 14.9 s after the freeze coin
    EXPECT_TRUE(game->jawsFrozen);
    // The three waits add up to 15.0 s; the frame spent on taking the magnet coin comes on top and
    // carries the time past the end of the freeze.
    stepSeconds(0.2f);
    EXPECT_FALSE(game->jawsFrozen);
    // The game and the two strips hold separate frozen flags, and the end step has to clear all
    // three.
    EXPECT_FALSE(topStrip->isFrozen);
    EXPECT_FALSE(bottomStrip->isFrozen);
}

TEST_F(PowerUpsTest, CoinWarpActivatesAndEnds) {
    step();
    take("coinWarpCoin");
    EXPECT_TRUE(game->coinWarperActive);
    // The bouncer value is 0 while the warp runs and 9999 once it has ended; both are checked, as
    // the end step must set it back.
    EXPECT_EQ(state().coinWarpBouncer, 0);
    EXPECT_TRUE(warpVis->activeState);
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_warp"), 1);
    stepSeconds(3.1f);
    EXPECT_FALSE(game->coinWarperActive);
    EXPECT_EQ(state().coinWarpBouncer, 9999);
    EXPECT_FALSE(warpVis->activeState);
    EXPECT_EQ(timesPlayed("qz_sfx_game_warpOff"), 1);
}

TEST_F(PowerUpsTest, ShieldStrengthIsReplacedNotAdded) {
    struct Case {
        PowerEnhanceType enhance;
        int leftOver;
        int strength;
    };
    // The third case tells replacing from adding: with 1 left over and a bubble value of 2, the
    // strength must be 2 and not 3.
    for (const Case c : {Case{PowerEnhanceType::none, 0, 1}, Case{PowerEnhanceType::enhance, 0, 2},
                         Case{PowerEnhanceType::enhance, 1, 2}}) {
        step();
        playCat(PowerCoinType::shield, c.enhance);
        state().shieldStrength = c.leftOver;
        // The cases share one visual, so its state is compared with the one just before this coin
        // and not with a fixed value.
        const bool shownBefore = shieldVis->activeState;
        take("bubbleShieldCoin");
        EXPECT_EQ(state().shieldStrength, c.strength);
        EXPECT_NE(shieldVis->activeState, shownBefore);
    }
    // The sounds are not cleared between the cases, so this counts one for each of the three
    // coins.
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_shield"), 3);
}

TEST_F(PowerUpsTest, SlowDownLowersBothSpeedsButNotBelowTheStart) {
    struct Case {
        PowerEnhanceType enhance;
        float speed;
        float expected;
    };
    // The new speed is speed - (speed - 0.04) / slowDownDivisor, but at least 3. The third row
    // would give 3.5 - 0.865 = 2.635 and the last 5 - 2.48 = 2.52, so both end at 3.
    const Case cases[] = {
        {PowerEnhanceType::none, 3.0f, 3.0f},     // at the start values: nothing changes
        {PowerEnhanceType::none, 5.0f, 3.76f},    // (5 - 0.04) / 4 off
        {PowerEnhanceType::none, 3.5f, 3.0f},     // would go below: stops at the start
        {PowerEnhanceType::enhance, 7.0f, 3.52f}, // (7 - 0.04) / 2 off
        {PowerEnhanceType::enhance, 5.0f, 3.0f},
    };
    step();
    int effects = 0;
    for (const Case& c : cases) {
        playCat(PowerCoinType::slow, c.enhance);
        // Set right before the coin, since the previous case has lowered them. The fixture's
        // controller does not step by itself, so nothing raises them again during the frame that
        // take runs.
        state().xSpeedIncrement = c.speed;
        state().ySpeedIncrement = c.speed;
        take("slowDownCoin");
        EXPECT_NEAR(state().xSpeedIncrement, c.expected, 1e-5f) << c.speed;
        EXPECT_NEAR(state().ySpeedIncrement, c.expected, 1e-5f) << c.speed;
        // The effect is copied for every coin, even in the first case, where the speeds stay as
        // they are.
        EXPECT_EQ(slowEffects, ++effects);
    }
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_slow"), 5);
}

TEST_F(PowerUpsTest, TimedPowersEndAfterTheGameIsOver) {
    step();
    take("magnetCoin");
    take("coinWarpCoin");
    // Switched off only after both coins are taken: the powers are running by then, and their end
    // steps must not depend on a game being on.
    state().gameOn = false;
    stepSeconds(3.1f);
    EXPECT_FALSE(magnet->enabled());
    EXPECT_FALSE(game->coinWarperActive);
    // The end steps switch the visuals on again; with no game on they go off next frame.
    stepSeconds(0.1f);
    // This looks at the sprite itself, not at activeState as the tests above do, because the end
    // steps have switched the visuals on again.
    EXPECT_FALSE(magnetVis->sprite->enabled());
    EXPECT_FALSE(warpVis->sprite->enabled());
}

} // namespace jp::test
