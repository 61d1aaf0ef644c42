/*
 * Checks that a Hud writes the profile's totals into its texts, passes trigger names to its
 * animator and starts bursts at its spawners. The fixture wires these parts by hand on one root
 * object before a frame runs. Totals travel from the in-memory store through the profile to the
 * texts, either in the first frame or by a direct updateHud call. Tests that need started
 * behaviours step once first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Hud.h"
#include "core/uiParticleSpawner.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class HudTest : public ::testing::Test, public test::SceneFixture {
protected:
    HudTest()
        : store(SettingsStore::openInMemory()), profile(*store), root(object("Main HUD")), hud(root.addComponent<Hud>()) {
        hud.profile = &profile;
        hud.coinsCollectedText = object("Coins", &root).addComponent<Text>();
        hud.gemsCollectedText = object("Gems", &root).addComponent<Text>();
        hud.infCollectedText = object("Inf", &root).addComponent<Text>();

        // No transition leads to HudTitle; being added first, it is the state the animator is
        // expected to be in after one frame.
        Animator& animator = root.addComponent<Animator>();
        animator.addState("HudTitle", std::make_shared<AnimationClip>("HudTitle", 0.5f));
        animator.addState("HudShop", std::make_shared<AnimationClip>("HudShop", 0.5f));
        animator.addAnyStateTransition("HudShop", "toShop");
        hud.hudAnimator = animator;

        Camera& camera = object("Main Camera").addComponent<Camera>();
        hud.gemParticleSpawner = spawner("Gem Spawner", camera);
        hud.coinParticleSpawner = spawner("Coin Spawner", camera);
    }
    // The template makes one empty object under the parent it is given, so a spawner's child count
    // is its number of bursts.
    uiParticleSpawner& spawner(std::string name, Camera& camera) {
        auto& made = object(std::move(name), &root).addComponent<uiParticleSpawner>();
        made.cam = camera;
        made.particlesToSpawn = [](SceneObject* parent) -> SceneObject& { return SceneObject::create("Burst", parent); };
        return made;
    }

    std::string shown() const {
        return hud.coinsCollectedText->text() + " " + hud.gemsCollectedText->text() + " " +
               hud.infCollectedText->text();
    }

    // Members initialise in this order: the profile refers to the store, and hud is a component
    // added to root.
    std::unique_ptr<SettingsStore> store;
    PlayerProfileData profile;
    SceneObject& root;
    Hud& hud;
};

TEST_F(HudTest, ShowsTheProfilesTotalsWhenTheSceneStarts) {
    store->setInt(PlayerProfileData::totalCoinsKey, 1250);
    store->setInt(PlayerProfileData::totalGemsKey, 37);
    store->setInt(PlayerProfileData::totalInfKey, 2);
    step();
    EXPECT_EQ(shown(), "1250 37 2");
}

TEST_F(HudTest, UpdateHudFollowsTheTotals) {
    struct Case {
        int64_t coins, gems, inf;
        std::string expected;
    };
    // The last row starts one above the 32-bit signed maximum and ends at the 64-bit one, so a
    // narrowed total would show a different number. The -5 must appear unclamped.
    const std::vector<Case> table = {
        {0, 0, 0, "0 0 0"},
        {9, 10, 11, "9 10 11"},
        {2147483647, -5, 100000, "2147483647 -5 100000"},
        {2147483648, 5000000000, 9223372036854775807, "2147483648 5000000000 9223372036854775807"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.expected);
        store->setInt(PlayerProfileData::totalCoinsKey, c.coins);
        store->setInt(PlayerProfileData::totalGemsKey, c.gems);
        store->setInt(PlayerProfileData::totalInfKey, c.inf);
        hud.updateHud();
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(HudTest, WithNoProfileYetEveryTotalShowsZero) {
    hud.updateHud();
    EXPECT_EQ(shown(), "0 0 0");
    EXPECT_TRUE(log().has(LogLevel::Warning, "could not find player pref totalCoins"));
}

// The second step is needed because the animator takes a set trigger when it next updates.
TEST_F(HudTest, SwitchAnimationStateSetsTheTriggerOnTheHudsAnimator) {
    step();
    ASSERT_EQ(hud.hudAnimator->currentStateName(), "HudTitle");
    hud.switchAnimationState("toShop");
    step();
    EXPECT_EQ(hud.hudAnimator->currentStateName(), "HudShop");
}

// Two gem requests in one frame must stay separate: no children after 0.25 s, both after 0.5 s.
TEST_F(HudTest, EachBurstAppearsAtItsOwnCounterAfterTheSpawnersDelay) {
    step();
    hud.gemParticleBurst();
    hud.gemParticleBurst();
    hud.coinParticleBurst();
    step(1, 0.25f);
    EXPECT_EQ(hud.gemParticleSpawner->sceneObject().childCount(), 0u);
    step(1, 0.25f);
    EXPECT_EQ(hud.gemParticleSpawner->sceneObject().childCount(), 2u);
    EXPECT_EQ(hud.coinParticleSpawner->sceneObject().childCount(), 1u);
}

} // namespace
} // namespace jp
