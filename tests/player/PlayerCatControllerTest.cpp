/*
 * Checks what touching a pickup does to the game state, the fuel and the sounds, and how the cat's
 * animation follows its direction. Tests place a tagged object on the cat and step a frame; the
 * contact is handled in that step, and the fuel then drains once, which the expected levels
 * include. The tag decides the effect, and a handled pickup is retagged so that it cannot count
 * again.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/drawing/ParticleSystem.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "player/PlayerFixture.h"

namespace jp::test {

using PlayerCatControllerTest = PlayerFixture;

TEST_F(PlayerCatControllerTest, CoinCountsRefuelsAndPlaysACoinSound) {
    step();
    fuel->fuelLeft = 0.5f;
    take("coin");
    EXPECT_EQ(state().coinsCollected, 1);
    // One frame of drain (0.0018) comes after the contact.
    EXPECT_NEAR(fuel->fuelLeft, 0.5f + 0.075f - FuelMeter::fuelDrainPerFrame, 1e-5f);
    EXPECT_EQ(timesPlayed("coin_a"), 1);
}

TEST_F(PlayerCatControllerTest, OpenJawCoinFillsTheTankAndOpensTheJaws) {
    step();
    // Both edges start inside the open position of 4.0 and -4.0, so the opening has a distance to
    // cover on each side.
    state().topCollider = 1.5f;
    state().bottomCollider = -0.5f;
    fuel->fuelLeft = 0.2f;
    pickup("openJawCoin");
    step();
    // The refill goes from 0.2 to the cap of 1.0, and the frame's drain comes off afterwards.
    EXPECT_FLOAT_EQ(fuel->fuelLeft, 1.0f - FuelMeter::fuelDrainPerFrame);
    EXPECT_TRUE(state().jawsOpening);
    EXPECT_EQ(timesPlayed("qz_sfx_game_openJaws"), 1);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    EXPECT_FALSE(coinParticles->isPlaying()) << "a full refill plays no particles";
}

TEST_F(PlayerCatControllerTest, FirstSecondAndFifthGemRaiseTheLevel) {
    step();
    // Level after each of six gems of one game.
    const int levelAfter[] = {1, 2, 2, 2, 3, 3};
    for (int gem = 0; gem < 6; ++gem) {
        // Set back before each gem so that the refill stays measurable: 0.25 + 0.5 = 0.75. Without
        // this the level would soon reach the cap and hide the amount added.
        fuel->fuelLeft = 0.25f;
        take("10coins");
        EXPECT_EQ(state().gemsCollected, gem + 1);
        EXPECT_EQ(state().gameLevel, levelAfter[gem]) << "after gem " << gem + 1;
        EXPECT_NEAR(fuel->fuelLeft, 0.75f - FuelMeter::fuelDrainPerFrame, 1e-5f);
    }
    EXPECT_EQ(timesPlayed("qz_sfx_game_coin_gem"), 6);
    EXPECT_TRUE(log().has(LogLevel::Info, "Got gem"));
}

TEST_F(PlayerCatControllerTest, APickupTouchedTwiceCountsOnce) {
    step();
    SceneObject& coin = take("coin");
    EXPECT_EQ(coin.tag(), "collected");
    // Away and back: a second contact with the same pickup.
    coin.transform().setPosition({5.0f, 5.0f, 0.0f});
    // This step lets the contact end; without it the return below would be the same contact going
    // on and not a second one.
    step();
    coin.transform().setPosition(cat->transform().position());
    step();
    EXPECT_EQ(state().coinsCollected, 1);
    EXPECT_TRUE(log().has(LogLevel::Info, "Aleardy COLLECTED!"));
}

TEST_F(PlayerCatControllerTest, AKeyChangesNothing) {
    step();
    const float fuelBefore = fuel->fuelLeft;
    take("objectiveCoin");
    EXPECT_TRUE(log().has(LogLevel::Warning, "There should be no more keys, oh no!"));
    EXPECT_EQ(state().coinsCollected, 0);
    EXPECT_EQ(state().gemsCollected, 0);
    EXPECT_EQ(state().gameLevel, 0);
    // The single frame's drain is the whole difference, so the key added no fuel.
    EXPECT_NEAR(fuel->fuelLeft, fuelBefore - FuelMeter::fuelDrainPerFrame, 1e-6f);
}

TEST_F(PlayerCatControllerTest, UnknownOrMissingTagsWarnAndAreRetagged) {
    step();
    for (const char* tag : {"Untagged", "banana", ""}) {
        // Cleared every round so that the warning found belongs to this tag and not to an earlier
        // one.
        log().clear();
        SceneObject& thing = take(tag);
        EXPECT_TRUE(log().has(LogLevel::Warning, "You picked up a coin but I don't know which one. Oh no!")) << tag;
        EXPECT_EQ(thing.tag(), "collected") << tag;
    }
    EXPECT_EQ(state().coinsCollected, 0);
}

TEST_F(PlayerCatControllerTest, TriggersTouchingTheCatHaveNoEffect) {
    step();
    for (const char* tag : {"magnet", "jaw"}) {
        SceneObject& other = object("Trigger");
        other.setTag(tag);
        other.transform().setPosition(cat->transform().position());
        // What sets these apart from the unknown pickups is that they are triggers: they keep
        // their tag and raise no warning. The first one stays on the cat during the second round,
        // so the final checks cover both together.
        other.addComponent<CircleCollider>().isTrigger = true;
        step();
        EXPECT_EQ(other.tag(), tag);
    }
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
    EXPECT_EQ(state().coinsCollected, 0);
}

TEST_F(PlayerCatControllerTest, AnimationFollowsTheDirection) {
    step();
    auto* animator = cat->playerAnimator.get();
    // A tap while flying up turns the cat downwards.
    state().movingDown = false;
    // Called by hand, as the fixture disables the controller's own frame step. The tap flips the
    // direction and passes it on to the cat's animator.
    game->OnGameControlInput();
    EXPECT_TRUE(state().movingDown);
    EXPECT_EQ(animator->currentStateName(), "fly-down");
    // A skin loaded while flying up.
    state().movingDown = false;
    // Picks the animation from movingDown without flipping it: false gives fly-up.
    cat->changeAnimationDirection();
    EXPECT_EQ(animator->currentStateName(), "fly-up");
    // A reset keeps the direction of flight and does not return to fly-down, the first state the
    // fixture adds.
    cat->resetAnimation();
    EXPECT_EQ(animator->currentStateName(), "fly-up");
}

TEST_F(PlayerCatControllerTest, FindsItsGameControllerAmongItsAncestors) {
    step();
    // The fixture never sets this reference. The cat's object is a child of the one that carries
    // the controller, and the cat has found it by the end of the first frame.
    EXPECT_EQ(cat->gameController.get(), game);
}

} // namespace jp::test
