#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "player/FuelMeter.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

class GameScenePlayTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // A tap anywhere on the screen.
    void tapScreen() {
        tap(300.0f, 1200.0f);
        step();
    }
    float jawY(const char* name) { return find(name).transform().position().y; }
};

TEST_F(GameScenePlayTest, TapsReverseTheCatScoreAndSendTheJawItWasHeadingFor) {
    ASSERT_TRUE(open());
    pressEnter();
    step(20);
    ASSERT_TRUE(state().movingDown);
    const float h = game().state->playerCollisionOffset;
    ASSERT_GT(h, 0.0f);

    tapScreen();
    EXPECT_FALSE(state().movingDown);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(component<Text>("Score Number").text(), "1");
    EXPECT_FLOAT_EQ(state().bottomColliderTarget, state().playerPositionY - h);
    // A new player's first taps are the tutorial's: guide lines mark where the jaw goes.
    EXPECT_NE(engine().scene().find("Tutorial Lines"), nullptr);
    const float catAfterTap = state().playerPositionY;
    step(5);
    EXPECT_GT(state().playerPositionY, catAfterTap);

    // The tutorial's slow jaw arrives within its 0.71 seconds; the jaw object follows it.
    step(50);
    EXPECT_FLOAT_EQ(state().bottomCollider, state().bottomColliderTarget);
    EXPECT_FLOAT_EQ(jawY("Bottom Jaw"), state().bottomCollider - game().jawCollisionOffset);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);

    tapScreen();
    EXPECT_TRUE(state().movingDown);
    EXPECT_EQ(state().score, 2);
    EXPECT_FLOAT_EQ(state().topColliderTarget, state().playerPositionY + h);
    step(50);
    EXPECT_FLOAT_EQ(jawY("Top Jaw"), state().topColliderTarget + game().jawCollisionOffset);
}

TEST_F(GameScenePlayTest, TwoFingersAreNoTapButTheSpaceKeyIsOne) {
    ASSERT_TRUE(open());
    pressEnter();
    step(5);
    touchDown(200.0f, 900.0f, 0);
    touchDown(800.0f, 900.0f, 1);
    step();
    EXPECT_EQ(state().score, 0);
    touchUp(200.0f, 900.0f, 0);
    touchUp(800.0f, 900.0f, 1);
    step();
    pressKey(Key::Space);
    step();
    EXPECT_EQ(state().score, 1);
}

TEST(GameSceneGameOverTest, AJawTouchEndsTheGameTakesALifeAndSavesTheTakings) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    test::GameSceneFixture scene(SettingsStore::open(path));
    // A returning player's game: it starts at once, without waiting for a tap.
    scene.store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(scene.open());
    ASSERT_TRUE(scene.chooseCat("tabby"));
    scene.pressEnter();
    scene.step(10);
    // What the game took so far; the pickups themselves are tested on their own.
    scene.state().coinsCollected = 4;
    scene.state().gemsCollected = 2;

    // Without a tap the cat flies down into the bottom jaw.
    ASSERT_TRUE(scene.stepUntil([&scene] { return !scene.state().gameOn; }, 200));
    EXPECT_LT(scene.state().playerPositionY - scene.game().state->playerCollisionOffset, scene.state().bottomCollider);
    EXPECT_NE(scene.engine().scene().find("Collision Particles"), nullptr);
    EXPECT_EQ(scene.catRecord("tabby").livesLeft, 2);
    EXPECT_EQ(scene.component<Animator>("Player Cat").currentStateName(), "hit-jaw");

    // Saved at once: another program opening the file sees the takings and the lives.
    {
        auto reader = SettingsStore::open(path);
        EXPECT_EQ(reader->getInt("totalCoins"), 4);
        EXPECT_EQ(reader->getInt("totalGems"), 2);
        EXPECT_NE(reader->getString("catLives").find("tabby:2;"), std::string::npos);
    }
    EXPECT_EQ(scene.component<Text>("Coin Counter Count").text(), "4");
    EXPECT_EQ(scene.component<Text>("Gem Counter Count").text(), "2");

    // The game-over screen comes a second later.
    scene.step(30);
    EXPECT_EQ(scene.screen(), "Game");
    scene.step(35);
    EXPECT_EQ(scene.screen(), "GameOver");
    EXPECT_TRUE(scene.find("Play Again Button").activeInHierarchy());
    EXPECT_EQ(scene.component<Text>("Highscore Text").text(), "Highscore: 0");
}

TEST_F(GameScenePlayTest, FromTheGameOverScreenThePlayerPlaysAgainOrGoesBackToTheTitle) {
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    pressEnter();
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 300));
    step(40);
    press("Back To Title Button");
    EXPECT_EQ(screen(), "Title");
    EXPECT_FALSE(state().gameOn);

    pressEnter();
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 300));
    step(40);
    pressEnter();
    EXPECT_TRUE(state().gameOn);
    step();
    EXPECT_EQ(screen(), "Game");

    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 300));
    step(40);
    // Keys are read after the screens have moved on: the title shows in the next frame.
    pressKey(Key::Escape);
    step(2);
    EXPECT_EQ(screen(), "Title");
}

TEST_F(GameScenePlayTest, ANewGameShowsAScoreOfZeroBeforeItsFirstTap) {
    ASSERT_TRUE(open());
    pressEnter();
    step(5);
    pressKey(Key::Space);
    step(2);
    ASSERT_EQ(state().score, 1);
    EXPECT_EQ(component<Text>("Score Number").text(), "1");
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
    step(40);
    pressEnter();
    step();
    ASSERT_TRUE(state().gameOn);
    EXPECT_EQ(component<Text>("Score Number").text(), "0");
}

// However the game is started, its reset frame drains nothing: a button's click is
// routed before the fuel meter's update in that frame, the Enter key after it.
TEST(GameSceneFuelTest, TheFuelRunsOutOnThe556thFrameOfAGameWithNoPickupsHoweverItStarts) {
    struct Start {
        const char* name;
        std::function<void(test::GameSceneFixture&)> press;
    };
    const Start starts[] = {
        {"Enter on the title", [](test::GameSceneFixture& s) { s.pressEnter(); }},
        {"the play button", [](test::GameSceneFixture& s) { s.press("Play Button"); }},
        {"the play-again button",
         [](test::GameSceneFixture& s) {
             s.pressEnter();
             s.fuel().fuelLeft = 0.0f;
             ASSERT_TRUE(s.stepUntil([&s] { return s.screen() == "GameOver"; }, 120));
             s.step(40);
             s.press("Play Again Button");
         }},
    };
    for (const Start& start : starts) {
        test::GameSceneFixture scene;
        // A returning player's game: it starts at once, without waiting for a tap.
        scene.store().setString("tutorialCompleted", "true");
        ASSERT_TRUE(scene.open());
        start.press(scene);
        ASSERT_TRUE(scene.state().gameOn) << start.name;
        // The cat hovers and takes nothing, so that only the drain counts.
        scene.state().ySpeedIncrement = 0.0f;
        scene.component<CircleCollider>("Player Cat").setEnabled(false);
        EXPECT_FLOAT_EQ(scene.fuel().fuelLeft, 1.0f) << start.name;
        const int frames = scene.stepWhile([&scene] { return scene.state().gameOn; }, 1000);
        EXPECT_EQ(frames, 556) << start.name;
        EXPECT_TRUE(scene.log().has(LogLevel::Info, "NO FUEL! Game over!")) << start.name;
        EXPECT_NE(scene.engine().scene().find("No Fuel Puff"), nullptr) << start.name;
        EXPECT_EQ(scene.state().coinsCollected, 0) << start.name;
    }
}

TEST_F(GameScenePlayTest, AHighScoreIsKeptAndShownOnTheTitle) {
    ASSERT_TRUE(open());
    pressEnter();
    for (int i = 0; i < 3; ++i) {
        step(6);
        tapScreen();
    }
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 400));
    EXPECT_EQ(component<Text>("Highscore Text").text(), "Highscore: 3");
    EXPECT_EQ(store().getInt("highscore"), 3);
}

// The game-over screen comes a second after the game ends; a player who quits in that
// second keeps the record.
TEST(GameSceneHighScoreTest, ANewHighScoreIsSavedWhenTheGameEndsNotWhenItsScreenShows) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    {
        test::GameSceneFixture scene(SettingsStore::open(path));
        ASSERT_TRUE(scene.open());
        scene.pressEnter();
        for (int i = 0; i < 3; ++i) {
            scene.step(6);
            scene.tap(300.0f, 1200.0f);
            scene.step();
        }
        ASSERT_TRUE(scene.stepUntil([&scene] { return !scene.state().gameOn; }, 400));
        ASSERT_EQ(scene.state().score, 3);
        scene.step(30);
        ASSERT_EQ(scene.screen(), "Game");
        // Committed: another program opening the file sees it now.
        EXPECT_EQ(SettingsStore::open(path)->getInt("highscore"), 3);
    } // the program closes before the game-over screen
    EXPECT_EQ(SettingsStore::open(path)->getInt("highscore"), 3);
}

} // namespace
} // namespace jp
