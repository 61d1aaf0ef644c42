#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/GameController.h"
#include "core/GamepadRumble.h"
#include "effects/ScreenFlash.h"
#include "effects/ScreenShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "player/FuelMeter.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameSceneFeelTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    Vector3 cameraAt() { return find("Main Camera").transform().position(); }
    bool washShown() { return find("Bite Flash Wash").activeInHierarchy(); }
};

TEST_F(GameSceneFeelTest, ABiteJoltsAndFlashesTheScreenAndChipsTheTeethThenAllSettles) {
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    const Vector3 rest = cameraAt();
    EXPECT_FALSE(washShown());
    pressEnter();
    // Untapped, the cat flies into the bottom jaw.
    ASSERT_TRUE(stepUntil([this] { return !state().gameOn; }, 200));
    ASSERT_NE(engine().scene().find("Collision Particles"), nullptr);
    EXPECT_NE(engine().scene().find("Teeth Chips"), nullptr);
    EXPECT_TRUE(washShown());
    step();
    EXPECT_TRUE(component<ScreenShake>("Main Camera").shaking());
    const Vector3 jolted = cameraAt();
    EXPECT_GT(std::abs(jolted.x - rest.x) + std::abs(jolted.y - rest.y), 0.01f);
    EXPECT_FLOAT_EQ(jolted.z, rest.z);
    // A third of a second later the camera is back where it was, to the bit.
    step(20);
    EXPECT_FALSE(component<ScreenShake>("Main Camera").shaking());
    EXPECT_EQ(cameraAt().x, rest.x);
    EXPECT_EQ(cameraAt().y, rest.y);
    EXPECT_FALSE(washShown());
}

TEST_F(GameSceneFeelTest, AnEmptyTankEndsTheGameWithoutTheBitesJolt) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    fuel().fuelLeft = 0.001f;
    step(2);
    ASSERT_FALSE(state().gameOn);
    EXPECT_FALSE(component<ScreenShake>("Main Camera").shaking());
    EXPECT_FALSE(washShown());
    EXPECT_EQ(engine().scene().find("Teeth Chips"), nullptr);
    EXPECT_EQ(engine().input().rumbleCount(), 0u) << "no bite, no record: the pad stays still";
}

// A bite rumbles the pad at once; a game that beats the stored record rumbles it again as
// its game-over screen shows the score; with reduced motion the pad stays still for both.
TEST_F(GameSceneFeelTest, ABiteAndANewBestRumbleThePadUnlessMotionIsReduced) {
    const struct {
        const char* name;
        int64_t storedBest;
        bool reducedMotion;
        std::vector<Rumble> atBite;
        std::vector<Rumble> atScreen;
    } cases[] = {
        {"below the record", 9, false, {GamepadRumble::biteRumble}, {}},
        {"level with the record", 5, false, {GamepadRumble::biteRumble}, {}},
        {"a new best", 4, false, {GamepadRumble::biteRumble}, {GamepadRumble::newBestRumble}},
        {"a new best with reduced motion", 4, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameSceneFixture scene;
        scene.store().setString(PlayerProfileData::tutorialCompletedKey, "true");
        scene.store().setInt(PlayerProfileData::highscoreKey, c.storedBest);
        scene.store().setInt(PlayerProfileData::reducedMotionKey, c.reducedMotion ? 1 : 0);
        ASSERT_TRUE(scene.open());
        const Input& pad = scene.engine().input();
        std::vector<Rumble> felt;
        const auto feel = [&] {
            if (pad.rumbleCount() > felt.size()) felt.push_back(pad.lastRumble());
            ASSERT_EQ(pad.rumbleCount(), felt.size()) << "two rumbles in one frame";
        };
        scene.pressEnter();
        ASSERT_TRUE(scene.state().gameOn);
        scene.state().score = 5;
        // Untapped, the cat flies into a jaw.
        ASSERT_TRUE(scene.stepUntil([&] { feel(); return !scene.state().gameOn; }, 300));
        feel();
        EXPECT_EQ(felt, c.atBite);
        ASSERT_TRUE(scene.stepUntil([&] { feel(); return scene.screen() == "GameOver"; }, 120));
        scene.step(30);
        feel();
        std::vector<Rumble> all = c.atBite;
        all.insert(all.end(), c.atScreen.begin(), c.atScreen.end());
        EXPECT_EQ(felt, all);
        EXPECT_EQ(scene.store().getInt(PlayerProfileData::highscoreKey, 0), std::max<int64_t>(c.storedBest, 5));
    }
}

// The gauge flashes below a quarter tank; the beep comes with the flash and again every
// second while it lasts, and only with the sound on.
TEST_F(GameSceneFeelTest, ALowTankBeepsWhileItFlashesAndOnlyWithTheSoundOn) {
    for (const int audioState : {1, 0}) {
        test::GameSceneFixture scene;
        scene.store().setInt("audioState", audioState);
        ASSERT_TRUE(scene.open());
        scene.startHoveringGame(false);
        AudioSource& beep = scene.component<AudioSource>("Low Fuel Warning");
        scene.step(10);
        EXPECT_FALSE(beep.isPlaying()) << "a full tank";
        scene.fuel().fuelLeft = 0.2f;
        scene.step(2);
        ASSERT_TRUE(scene.fuel().flashing);
        EXPECT_EQ(beep.isPlaying(), audioState == 1);
        beep.stop();
        scene.step(30);
        EXPECT_FALSE(beep.isPlaying()) << "half a second on";
        scene.step(30);
        EXPECT_EQ(beep.isPlaying(), audioState == 1) << "a second on";
        beep.stop();
        // Refuelled, it stops warning.
        scene.fuel().fuelLeft = 0.9f;
        scene.step(90);
        EXPECT_FALSE(beep.isPlaying());
    }
}

} // namespace
} // namespace jp
