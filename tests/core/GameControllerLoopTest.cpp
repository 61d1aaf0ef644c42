/*
 * Plays games on a GameController in a small test scene and checks the state, texts, sounds and
 * objects that result. A test prepares the profile and any extra components, starts the scene,
 * presses play, then queues touches or keys for the next stepped frame to read. Several tests
 * overwrite the shared state between frames, for example to put the cat at a jaw, and then step a
 * frame of zero length, so the logic runs while positions stay as set. Timed rules are checked
 * with frames that add up to just under and just over the limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameController.h"
#include "core/GameControllerTestScene.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/Level.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace jp {
namespace {

using G = GameController;

class GameControllerLoopTest : public test::GameControllerTestScene {
protected:
    // A touch that begins in the next frame and ends in the one after.
    void fingerTap(int finger = 0) { tap(540.0f, 960.0f, finger); }

    // Runs one frame without time passing, so nothing moves but the test looks.
    void still() { step(1, 0.0f); }

    // Counts root objects only, so a spark parented to another object would not be seen. Counting,
    // unlike a find, also shows that one touch makes exactly one spark.
    int sparks() {
        int count = 0;
        for (size_t i = 0; i < engine().scene().rootCount(); ++i) {
            if (engine().scene().rootObject(i).name() == "Sparks") ++count;
        }
        return count;
    }
};

TEST_F(GameControllerLoopTest, TheSceneOpensOnTheTitleWithTheCatParkedAboveTheScreen) {
    startScene();
    EXPECT_FALSE(state().gameOn);
    EXPECT_FLOAT_EQ(state().playerPositionY, 100.0f);
    EXPECT_FLOAT_EQ(cat->transform().position().y, 100.0f);
    step(1);
    EXPECT_EQ(ui->currentStateName(), "Title");
    EXPECT_EQ(hud->currentStateName(), "HudTitle");
    // Waiting on the title moves nothing.
    step(30);
    EXPECT_FLOAT_EQ(state().playerPositionY, 100.0f);
}

// A returning player's: a tutorial game waits for its first tap (the tutorial's tests).
TEST_F(GameControllerLoopTest, TheFirstGameAfterLaunchFliesDownFromTheStartAtThreeUnitsASecond) {
    completeTutorial();
    startScene();
    play();
    EXPECT_TRUE(state().gameOn);
    EXPECT_TRUE(state().movingDown);
    EXPECT_FLOAT_EQ(state().playerPositionX, -1.5f);
    EXPECT_FLOAT_EQ(state().playerPositionY, 0.0f);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    EXPECT_FLOAT_EQ(state().topColliderTarget, 5.0f);
    EXPECT_FLOAT_EQ(state().bottomColliderTarget, -1.0f);
    // Each jaw object sits 1.45 units beyond its collider, so a jaw at 5.45 has its biting edge at
    // 4.
    EXPECT_FLOAT_EQ(topJaw->transform().position().y, 4.0f + 1.45f);
    EXPECT_FLOAT_EQ(bottomJaw->transform().position().y, -4.0f - 1.45f);

    // At 3 units a second a frame of 0.1 s takes the cat 0.3 down. The x speed of the same frame
    // is also 0.3, yet the cat stays at x -1.5: that speed does not move the cat.
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(state().playerPositionY, -0.3f);
    EXPECT_FLOAT_EQ(state().gameXSpeed, 0.3f);
    EXPECT_FLOAT_EQ(cat->transform().position().x, -1.5f);
    EXPECT_FLOAT_EQ(cat->transform().position().y, -0.3f);
    step(1);
    EXPECT_EQ(ui->currentStateName(), "Game");
    EXPECT_EQ(hud->currentStateName(), "HudGame");
}

// The direction carries over; a shield left by a game that ran dry does not: every
// power ends with its game.
TEST_F(GameControllerLoopTest, ASecondGameStartsInTheDirectionTheFirstLeftButWithoutItsShield) {
    startScene();
    play();
    fingerTap();
    still();
    ASSERT_FALSE(state().movingDown);
    // GameOver() is called directly, so no collision can use the shield up first. A reset that
    // forgot it would start the second game with 2.
    state().shieldStrength = 2;
    controller->GameOver();
    play();
    EXPECT_FALSE(state().movingDown);
    EXPECT_EQ(state().shieldStrength, 0);
    EXPECT_EQ(state().score, 0);
}

struct EdgeCase {
    const char* name;
    float y;
    bool movingDown;
    bool topMoving;
    bool bottomMoving;
    bool touches;
};

class GameControllerEdgeTest : public GameControllerLoopTest, public ::testing::WithParamInterface<EdgeCase> {};

// Position and flags are written after play(), because starting a game puts the cat back at 0.
// There is no shield, so a touch ends the game: gameOn turning false and a single spark are the
// signs of it.
TEST_P(GameControllerEdgeTest, TheCatTouchesAJawOnlyStrictlyBeyondItsEdge) {
    const EdgeCase& c = GetParam();
    completeTutorial();
    startScene([](GameController& gc) { gc.state->playerCollisionOffset = 0.5f; });
    play();
    state().playerPositionY = c.y;
    state().movingDown = c.movingDown;
    state().topColliderMoving = c.topMoving;
    state().bottomColliderMoving = c.bottomMoving;
    still();
    EXPECT_EQ(!state().gameOn, c.touches);
    EXPECT_EQ(sparks(), c.touches ? 1 : 0);
}

// The moving cases reach 4.4, well past the edge, and still do not touch. In the last case the top
// jaw moves while the cat is at the bottom one, which is not exempt, so the game ends.
INSTANTIATE_TEST_SUITE_P(Edges, GameControllerEdgeTest,
                         ::testing::Values(EdgeCase{"topExactlyOnTheEdge", 3.5f, false, false, false, false},
                                           EdgeCase{"topJustBeyond", 3.5001f, false, false, false, true},
                                           EdgeCase{"bottomExactlyOnTheEdge", -3.5f, true, false, false, false},
                                           EdgeCase{"bottomJustBeyond", -3.5001f, true, false, false, true},
                                           EdgeCase{"topMovingIsExempt", 3.9f, false, true, false, false},
                                           EdgeCase{"bottomMovingIsExempt", -3.9f, true, false, true, false},
                                           EdgeCase{"theOtherJawStillBites", -3.9f, true, true, false, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// At -3.7 the cat's centre has not reached the lower edge at -4; the collision offset carries it
// over. The cat flies down, so its leading edge is catHalfHeight below the centre, and the spark
// belongs there.
TEST_F(GameControllerLoopTest, AJawTouchSparksAtTheCatsLeadingEdge) {
    completeTutorial();
    startScene();
    play();
    state().playerPositionY = -3.7f;
    still();
    ASSERT_FALSE(state().gameOn);
    const SceneObject* spark = engine().scene().find("Sparks");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->transform().position().x, -1.5f);
    EXPECT_FLOAT_EQ(spark->transform().position().y, -3.7f - catHalfHeight);
}

// Flying up at 3.8 the cat would normally touch the top jaw, as 3.7 already does in the shield
// tests. movingDown starts false so that a bounce would show as true.
TEST_F(GameControllerLoopTest, ATouchWhileTheJawsOpenEndsNothingAndReversesNothing) {
    startScene();
    play();
    state().jawsOpening = true;
    state().playerPositionY = 3.8f;
    state().movingDown = false;
    still();
    EXPECT_TRUE(state().gameOn);
    EXPECT_FALSE(state().movingDown);
    EXPECT_EQ(sparks(), 0);
}

struct TapCase {
    const char* name;
    std::function<void(GameControllerLoopTest&)> input;
    int score;
};

class GameControllerTapTest : public GameControllerLoopTest, public ::testing::WithParamInterface<TapCase> {};

// A fresh game flies down with a score of 0, so the score is the number of taps, and after an even
// number the cat flies down again.
TEST_P(GameControllerTapTest, OneNewFingerOrTheSpaceKeyIsATap) {
    startScene();
    play();
    still();
    GetParam().input(*this);
    still();
    EXPECT_EQ(state().score, GetParam().score);
    if (GetParam().score > 0) {
        EXPECT_EQ(scoreText->text(), std::to_string(GetParam().score));
    }
    // Each tap reverses the cat once.
    EXPECT_EQ(state().movingDown, GetParam().score % 2 == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, GameControllerTapTest,
    ::testing::Values(TapCase{"oneFinger", [](GameControllerLoopTest& scene) { scene.touchDown(100, 100); }, 1},
                      TapCase{"twoFingers",
                              [](GameControllerLoopTest& scene) {
                                  // Two touches that begin in the same frame count as no tap at
                                  // all, not as one or two.
                                  scene.touchDown(100, 100, 0);
                                  scene.touchDown(900, 100, 1);
                              },
                              0},
                      TapCase{"spaceKey", [](GameControllerLoopTest& scene) { scene.keyDown(Key::Space); }, 1},
                      TapCase{"fingerAndSpaceKey",
                              [](GameControllerLoopTest& scene) {
                                  // The finger and the key count separately, so this one frame
                                  // scores 2 and reverses the cat twice.
                                  scene.touchDown(100, 100);
                                  scene.keyDown(Key::Space);
                              },
                              2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The finger is never lifted here. Only the frame in which a touch begins may score, or a resting
// finger would turn the cat again and again.
TEST_F(GameControllerLoopTest, AFingerThatCameDownInAnEarlierFrameIsNoNewTap) {
    startScene();
    play();
    touchDown(100, 100);
    still();
    ASSERT_EQ(state().score, 1);
    still();
    touchMove(300, 100);
    still();
    EXPECT_EQ(state().score, 1);
}

TEST_F(GameControllerLoopTest, NoTapCountsWithoutAGame) {
    startScene();
    fingerTap();
    still();
    EXPECT_EQ(state().score, 0);
    EXPECT_TRUE(state().movingDown);
}

TEST_F(GameControllerLoopTest, AShieldBounceAtStrengthOneBurstsTheShieldAndBlocksTapsBriefly) {
    completeTutorial();
    startScene();
    play();
    // toggleSwitch() flips the shield instead of setting it, and the last bounce flips it again.
    // Were it not shown first, the bounce would leave it on.
    shield->toggleSwitch(); // shown, as a shield coin leaves it
    state().shieldStrength = 1;
    state().movingDown = false;
    state().playerPositionY = 3.7f;
    still();

    EXPECT_TRUE(state().gameOn);
    EXPECT_TRUE(state().movingDown);
    EXPECT_EQ(state().shieldStrength, 0);
    EXPECT_FALSE(shield->activeState);
    EXPECT_EQ(timesPlayed("qz_sfx_game_shieldBurst"), 1);
    EXPECT_TRUE(controller->blockInputAfterShieldCollision);

    // Three frames make 0.15 s since the bounce, and the tap's own frame adds no time, so the tap
    // falls inside the block. Two more frames bring 0.25 s, past the limit of 0.2 s, and the next
    // tap scores.
    step(3, 0.05f);
    fingerTap();
    step(1, 0.0f);
    EXPECT_EQ(state().score, 0) << "a tap within 0.2 s of the bounce is ignored";
    step(2, 0.05f);
    EXPECT_FALSE(controller->blockInputAfterShieldCollision);
    fingerTap();
    step(1, 0.0f);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(timesPlayed("qz_sfx_game_shieldBurst"), 1);
}

// Going from 2 to 1 only lowers the strength, with no burst and no toggle. The shield was never
// shown here, so a stray toggle would leave activeState true.
TEST_F(GameControllerLoopTest, AStrongerShieldBouncesQuietlyUntilItsLastHit) {
    completeTutorial();
    startScene();
    play();
    state().shieldStrength = 2;
    state().movingDown = false;
    state().playerPositionY = 3.7f;
    still();
    EXPECT_EQ(state().shieldStrength, 1);
    EXPECT_EQ(timesPlayed("qz_sfx_game_shieldBurst"), 0);
    EXPECT_FALSE(shield->activeState);
}

// The cat is put at each jaw while flying towards it: up at 3.7, then, turned by the first bounce,
// down at -3.7. There is no strength to spend, so it must stay at 0 and not go negative.
TEST_F(GameControllerLoopTest, WhenInvincibleEveryTouchBouncesAndBurstsTheShield) {
    completeTutorial();
    startScene([](GameController& gc) { gc.DEBUG_isInvincable = true; });
    play();
    state().movingDown = false;
    state().playerPositionY = 3.7f;
    still();
    state().playerPositionY = -3.7f;
    still();

    EXPECT_TRUE(state().gameOn);
    EXPECT_EQ(state().shieldStrength, 0);
    EXPECT_EQ(timesPlayed("qz_sfx_game_shieldBurst"), 2);
    EXPECT_FALSE(shield->activeState) << "switched on at the first bounce and off at the second";
    EXPECT_FALSE(state().movingDown) << "reversed twice";
    EXPECT_EQ(state().score, 0) << "a bounce is no tap";
}

// gameLevel is set by hand, so four calls probe the limit: from 28 to 29 both speeds still gain
// 0.25, from 29 to 30 nothing. Speeds and key count carry over between rounds, so they are read
// just before each levelUp() and compared as differences.
TEST_F(GameControllerLoopTest, EachLevelUpToTwentyNineRaisesBothSpeedsAndEveryOneMovesTheSpawnerOn) {
    startScene([](GameController& gc) {
        auto& spawner = gc.sceneObject().addComponent<CoinPatternSpawner>();
        spawner.state = gc.state;
        for (int i = 0; i < 5; ++i) {
            auto level = std::make_shared<Level>();
            level->name = "level_" + std::to_string(i);
            level->maxLoop = 1;
            level->patterns = {marker("Pattern")};
            level->patternNames = {"Pattern"};
            spawner.levels.push_back(level);
        }
    });
    play();
    struct Step {
        int levelBefore;
        float speedStep;
    };
    for (const Step s : {Step{0, 0.25f}, Step{28, 0.25f}, Step{29, 0.0f}, Step{40, 0.0f}}) {
        state().gameLevel = s.levelBefore;
        state().coinPatternSpawner->currentScenario = 0;
        const float y = state().ySpeedIncrement;
        const float x = state().xSpeedIncrement;
        const int keys = state().keysNeededToLevelUp;
        controller->levelUp();
        EXPECT_EQ(state().gameLevel, s.levelBefore + 1);
        EXPECT_EQ(state().keysNeededToLevelUp, keys + 1);
        EXPECT_FLOAT_EQ(state().ySpeedIncrement, y + s.speedStep) << "to level " << state().gameLevel;
        EXPECT_FLOAT_EQ(state().xSpeedIncrement, x + s.speedStep) << "to level " << state().gameLevel;
        EXPECT_EQ(state().coinPatternSpawner->currentScenario, 1) << "to level " << state().gameLevel;
    }
}

// R starts the game without the play button's change of screen. The second frame gives the
// animators time to follow a trigger, so finding them still on the title means none was set.
TEST_F(GameControllerLoopTest, TheKeyRStartsAGameWithoutTheGameScreensTriggers) {
    startScene();
    state().developmentKeysEnabled = true;
    pressKey(Key::R);
    step(1, 0.0f);
    step(1, 0.0f);
    EXPECT_TRUE(state().gameOn);
    EXPECT_EQ(ui->currentStateName(), "Title");
    EXPECT_EQ(hud->currentStateName(), "HudTitle");
}

TEST_F(GameControllerLoopTest, TheFirstPatternIsAskedForATenthOfASecondAfterTheReset) {
    int spawned = 0;
    startScene([&spawned](GameController& gc) {
        auto& spawner = gc.sceneObject().addComponent<CoinPatternSpawner>();
        spawner.state = gc.state;
        for (int i = 0; i < 4; ++i) {
            auto level = std::make_shared<Level>();
            level->name = "level_" + std::to_string(i);
            level->maxLoop = 1;
            level->patterns = {[&spawned](SceneObject* parent) -> SceneObject& {
                ++spawned;
                return SceneObject::create("Pattern", parent);
            }};
            level->patternNames = {"Pattern"};
            spawner.levels.push_back(level);
        }
    });
    // These 0.2 s let the start's own request come due before the game begins, so it cannot be
    // mistaken for the game's in the counts below.
    step(10, 0.02f); // the scene start's reset asks too, and nothing stops it
    ASSERT_EQ(spawned, 1);
    play();
    // Four frames reach 0.08 s, short of the tenth, so the count stays at 1. Two more reach 0.12 s
    // and the second pattern appears.
    step(4, 0.02f);
    EXPECT_EQ(spawned, 1);
    step(2, 0.02f);
    EXPECT_EQ(spawned, 2);
}

TEST_F(GameControllerLoopTest, SpeedChangesEaseTheModifierAndCanEaseItBack) {
    startScene();
    play();
    step(1, 0.1f);
    controller->adjustGameSpeed(1.5f, 0.4f, true);
    step(3, 0.1f);
    EXPECT_FLOAT_EQ(state().gameSpeedModifier, 1.5f);
    step(4, 0.1f);
    EXPECT_FLOAT_EQ(state().gameSpeedModifier, 0.0f);
    // A new change replaces a running one.
    controller->adjustGameSpeed(2.0f, 1.0f);
    step(2, 0.1f);
    // The change to 2 would run for 1 s and is replaced after 0.2 s. The ten frames that follow
    // reach past its old end, so if it were still running it would spoil the -1.
    controller->adjustGameSpeed(-1.0f, 0.2f);
    step(10, 0.1f);
    EXPECT_FLOAT_EQ(state().gameSpeedModifier, -1.0f);
}

TEST_F(GameControllerLoopTest, TheKeyOStopsAndRestartsTheClimbEvenAgainstTheTutorialSlowDown) {
    startScene();
    state().developmentKeysEnabled = true;
    play();
    fingerTap(); // a tutorial tap: the modifier drops to -2.5, the cat now climbs
    step(1, 0.0f);
    ASSERT_FLOAT_EQ(state().gameSpeedModifier, -2.5f);
    ASSERT_FALSE(state().movingDown);
    pressKey(Key::O);
    step(1, 0.0f);
    EXPECT_FLOAT_EQ(state().ySpeedIncrement, 0.0f);
    const float before = state().playerPositionY;
    // With the increment at 0 only the modifier is left: -2.5 over 0.1 s gives -0.25. The speed
    // applies along the flight direction, so a negative one takes a climbing cat down.
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(state().yMovementSpeed, -0.25f);
    EXPECT_FLOAT_EQ(state().playerPositionY, before - 0.25f) << "it sinks although it flies up";
    pressKey(Key::O);
    step(1, 0.0f);
    EXPECT_FLOAT_EQ(state().ySpeedIncrement, 3.0f);
}

// The function changed tells whether the key's effect is there. It must be false before the press,
// or the ignored runs would fail. That is why R is pressed outside a game: after play() gameOn
// would already be true.
struct DevKeyCase {
    const char* name;
    Key key;
    bool inGame;
    std::function<bool(GameControllerLoopTest&)> changed;
};

class GameControllerDevKeyTest : public GameControllerLoopTest,
                                 public ::testing::WithParamInterface<std::tuple<DevKeyCase, bool>> {};

TEST_P(GameControllerDevKeyTest, DevelopmentKeysAnswerOnlyWhenAllowed) {
    const auto& [c, allowed] = GetParam();
    completeTutorial();
    startScene();
    state().developmentKeysEnabled = allowed;
    if (c.inGame) play();
    pressKey(c.key);
    step(1, 0.0f);
    EXPECT_EQ(c.changed(*this), allowed);
}

// Nine keys with the switch on and off make 18 tests. The speeds can be compared with == because
// 3.25 is exact in a float.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameControllerDevKeyTest,
    ::testing::Combine(::testing::Values(
        DevKeyCase{"r", Key::R, false, [](auto& scene) { return scene.state().gameOn; }},
        DevKeyCase{"l", Key::L, true, [](auto& scene) { return scene.state().gameLevel == 1; }},
        DevKeyCase{"s", Key::S, true, [](auto& scene) { return scene.state().ySpeedIncrement == 3.25f; }},
        DevKeyCase{"d", Key::D, true, [](auto& scene) { return scene.state().xSpeedIncrement == 3.25f; }},
        DevKeyCase{"v", Key::V, true, [](auto& scene) { return scene.state().jawsOpening; }},
        DevKeyCase{"g", Key::G, true,
                   [](auto& scene) { return scene.store->getInt("totalGems") == 9999; }},
        DevKeyCase{"b", Key::B, true, [](auto& scene) { return scene.store->getInt("totalCoins") == 500; }},
        DevKeyCase{"i", Key::I, true, [](auto& scene) { return scene.store->getInt("totalInf") == 100; }},
        DevKeyCase{"p", Key::P, true, [](auto& scene) { return scene.engine().scene().find("Key") != nullptr; }}),
        ::testing::Bool()),
    [](const auto& testCase) {
        return std::string(std::get<0>(testCase.param).name) + (std::get<1>(testCase.param) ? "_allowed" : "_ignored");
    });

} // namespace
} // namespace jp
