/*
 * Checks how GameController moves the two jaws: single eases, taps, opening, freezing, coin warps
 * and rockets. The edges live in the game state as topCollider and bottomCollider, resting at 4
 * and -4, and an ease moves an edge and its jaw object together. Tests start a scene, set edges or
 * flags directly, trigger one action and then step frames of 1/16 s up to and past the moment an
 * ease should end. Order matters: the tutorial has to be completed before the scene starts, or the
 * scene opens in it with a slower ease.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameControllerTestScene.h"
#include "core/jawAssets.h"
#include "easing/Easing.h"
#include "pickups/CoinPatterns.h"
#include "pickups/StickCoinsToCentre.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {
namespace {

using G = GameController;

// Frames of 1/16 s: exact in binary, so ease timers land on their durations.
constexpr float frame = 0.0625f;

class GameControllerJawsTest : public test::GameControllerTestScene {
protected:
    // A game in which the cat hangs still, so only the jaws move.
    void startStillGame() {
        // Completing the tutorial comes first because the scene takes up its state at the start.
        // The speed increment is zeroed once play has begun.
        completeTutorial();
        startScene();
        play();
        state().ySpeedIncrement = 0.0f;
        step(1, frame);
    }

    // The ease starts from wherever the edge is now, so calling this during a running ease
    // continues from the reached position.
    void easeBottomJawTo(float target) { controller->EaseJaws(bottomJaw, false, state().bottomCollider, target); }
};

struct EaseCase {
    const char* name;
    bool tutorial;
    float duration;
    Easing::EasingFunction curve;
};

// Runs the same ease in a game and in the tutorial, which differ in duration and curve.
class GameControllerJawEaseTest : public GameControllerJawsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(GameControllerJawEaseTest, AJawEasesItsEdgeAndItsObjectToTheTarget) {
    const EaseCase& c = GetParam();
    if (!c.tutorial) completeTutorial();
    startScene();
    step(1, frame);
    ASSERT_EQ(controller->state->showTutorial, c.tutorial);

    easeBottomJawTo(-2.0f);
    // The edge goes from -4 to -2, a way of 2, and the call itself already takes one frame's worth
    // of the curve.
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f + 2.0f * c.curve(frame, c.duration)) << "the first step is at once";
    // The bottom jaw's object stays 1.45 below its edge throughout the ease.
    EXPECT_FLOAT_EQ(bottomJaw->transform().position().y, state().bottomCollider - 1.45f);
    // The cast rounds down: 0.3 / 0.0625 = 4.8 gives 4. Counting the step made by the call, 4
    // frames reach 0.25 s, just short of the end, and the fifth reaches 0.3125 s and lands on the
    // target. For 0.71 s the count is 11, and the twelfth frame lands.
    const int frames = static_cast<int>(c.duration / frame);
    step(frames - 1, frame);
    EXPECT_LT(state().bottomCollider, -2.0f) << "not there before " << c.duration << " s";
    step(1, frame);
    EXPECT_FLOAT_EQ(state().bottomCollider, -2.0f);
    EXPECT_FLOAT_EQ(bottomJaw->transform().position().y, -2.0f - 1.45f);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f) << "the other jaw stays";
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Eases, GameControllerJawEaseTest,
                         ::testing::Values(EaseCase{"inAGame", false, 0.3f, &Easing::QuintOut},
                                           EaseCase{"duringTheTutorial", true, 0.71f, &Easing::QuintIn}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameControllerJawsTest, OnlyTheFirstEaseOfEachJawKeepsItExemptWhileItMoves) {
    startStillGame();
    easeBottomJawTo(-3.0f);
    EXPECT_TRUE(state().bottomColliderMoving);
    step(7, frame);
    EXPECT_FALSE(state().bottomColliderMoving) << "cleared when the ease completes";

    easeBottomJawTo(-2.0f);
    EXPECT_FALSE(state().bottomColliderMoving) << "a jaw still closing in can end the game";

    // The exemption is kept for each jaw separately: the bottom jaw has used up its own, but this
    // is the first ease of the top one.
    controller->EaseJaws(topJaw, false, state().topCollider, 3.0f);
    EXPECT_TRUE(state().topColliderMoving) << "the top jaw's first ease";
}

TEST_F(GameControllerJawsTest, ANewEaseTakesOverFromWhereTheJawIsAndTheOldOneNeverCompletes) {
    startStillGame();
    easeBottomJawTo(-2.0f); // would complete 6 frames from now
    step(2, frame);
    const float reached = state().bottomCollider;
    easeBottomJawTo(-1.0f); // completes 6 frames from now
    // The new way is measured from the reached edge, neither from -4 nor from the old target of
    // -2, so the jaw does not jump when the ease changes.
    EXPECT_FLOAT_EQ(state().bottomCollider, reached + (-1.0f - reached) * Easing::QuintOut(frame, 0.3f));

    state().jawsOpening = true; // any completion clears it
    // The replaced ease began two frames earlier, so its 6 frames would be over within these four.
    // The new ease needs two more, and its completion then clears the flag.
    step(4, frame);
    EXPECT_TRUE(state().jawsOpening) << "the replaced ease's completion did not run";
    step(2, frame);
    EXPECT_FALSE(state().jawsOpening);
    EXPECT_FLOAT_EQ(state().bottomCollider, -1.0f);
}

TEST_F(GameControllerJawsTest, ATapSendsTheJawTheCatWasHeadingForToItsEdge) {
    startStillGame();
    // The cat is put at -1 and heads down, so the tap must send the bottom jaw to the cat's lower
    // edge, half its height below -1.
    state().playerPositionY = -1.0f;
    tap(540, 960);
    step(1, frame);
    EXPECT_FALSE(state().movingDown);
    EXPECT_FLOAT_EQ(state().bottomColliderTarget, -1.0f - catHalfHeight);
    EXPECT_FLOAT_EQ(state().topColliderTarget, 5.0f);
    step(6, frame);
    EXPECT_FLOAT_EQ(state().bottomCollider, -1.0f - catHalfHeight);
    EXPECT_EQ(timesPlayed("tap"), 1);
}

TEST_F(GameControllerJawsTest, OpeningWhileNoGameRunsDoesNothing) {
    completeTutorial();
    startScene();
    // The edge is set away from its resting 4 so that an opening, if one ran, would be seen to
    // move it.
    state().topCollider = 2.0f;
    controller->OpenJaws();
    step(10, frame);
    EXPECT_FALSE(state().jawsOpening);
    EXPECT_FALSE(state().topColliderMoving);
    EXPECT_FLOAT_EQ(state().topCollider, 2.0f);
    EXPECT_EQ(timesPlayed("qz_sfx_game_openJaws"), 0);
}

TEST_F(GameControllerJawsTest, OpeningEasesBothEdgesBackAndEndsAFreeze) {
    startStillGame();
    state().topCollider = 2.0f;
    state().bottomCollider = -1.0f;
    controller->freezeJaws();
    controller->OpenJaws();
    // These checks come before any frame: the freeze ends and the sound plays within the call,
    // while jawsOpening stays set until the eases complete.
    EXPECT_TRUE(state().jawsOpening);
    EXPECT_FALSE(controller->jawsFrozen);
    EXPECT_EQ(timesPlayed("qz_sfx_game_openJaws"), 1);
    step(7, frame);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    EXPECT_FALSE(state().jawsOpening);
}

TEST_F(GameControllerJawsTest, ATapWhileFrozenReversesAndScoresButMovesNoJaw) {
    startStillGame();
    controller->freezeJaws();
    tap(540, 960);
    step(1, frame);
    EXPECT_EQ(state().score, 1);
    EXPECT_FALSE(state().movingDown);
    // The target reads -1, yet the edge is still at -4 after six more frames. Freezing holds back
    // the movement but not the reversal or the score.
    EXPECT_FLOAT_EQ(state().bottomColliderTarget, -1.0f);
    EXPECT_FALSE(state().bottomColliderMoving);
    step(6, frame);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    controller->unfreezeJaws();
    EXPECT_FALSE(controller->jawsFrozen);
}

// A pattern of height 2 that its placer centres between the jaws.
SceneObject& centredPattern(GameState& state) {
    // The pattern's y is the middle of the gap less half its height: edges at -4 and 4 give 0 - 1
    // = -1, and edges at -3 and 4 give 0.5 - 1 = -0.5.
    SceneObject& root = SceneObject::create("Pattern");
    root.transform().setPosition(Vector3(5.0f, 0.0f, 0.0f));
    CoinPatterns& pattern = root.addComponent<CoinPatterns>();
    pattern.patternHeight = 2.0f;
    pattern.state = &state;
    root.addComponent<StickCoinsToCentre>().state = &state;
    return root;
}

TEST_F(GameControllerJawsTest, DuringACoinWarpEveryJawStepPlacesThePatternsAgain) {
    startStillGame();
    SceneObject& pattern = centredPattern(state());
    step(1, frame);
    ASSERT_FLOAT_EQ(pattern.transform().position().y, -1.0f);

    easeBottomJawTo(-3.0f);
    step(6, frame);
    EXPECT_FLOAT_EQ(pattern.transform().position().y, -1.0f) << "outside the warp a pattern stays put";

    controller->activateCoinWarp();
    EXPECT_TRUE(controller->coinWarperActive);
    EXPECT_FLOAT_EQ(pattern.transform().position().y, -0.5f) << "placed at once for the current gap";
    easeBottomJawTo(-1.0f);
    EXPECT_FLOAT_EQ(pattern.transform().position().y, state().bottomCollider + (4.0f - state().bottomCollider) * 0.5f - 1.0f);
    step(2, frame);
    EXPECT_FLOAT_EQ(pattern.transform().position().y, state().bottomCollider + (4.0f - state().bottomCollider) * 0.5f - 1.0f)
        << "and again at every step";

    // The counter is set to 0 beforehand so that the 9999 below can only come from ending the
    // warp.
    state().coinWarpBouncer = 0;
    controller->deactivateCoinWarp();
    EXPECT_FALSE(controller->coinWarperActive);
    EXPECT_EQ(state().coinWarpBouncer, 9999);
    const float placed = pattern.transform().position().y;
    // The ease to -1 has run three of its five frames, so the jaw goes on moving after the warp
    // has ended and the pattern must not follow it.
    step(4, frame);
    EXPECT_FLOAT_EQ(pattern.transform().position().y, placed);
}

TEST_F(GameControllerJawsTest, ANewGameRemovesEveryPlacedPattern) {
    startStillGame();
    // A Ref turns false when its object is destroyed, which lets the test ask about both patterns
    // after the new game has removed them.
    const Ref<SceneObject> first(&centredPattern(state()));
    const Ref<SceneObject> second(&centredPattern(state()));
    step(1, frame);
    // Play answers once the game is over, not during one.
    controller->GameOver();
    play();
    step(1, frame);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

std::shared_ptr<Sprite> plainSprite(const char* name) {
    Bitmap pixels;
    pixels.width = 2;
    pixels.height = 2;
    // Four bytes for each of the 2 x 2 pixels, 16 in all. The tests tell the sprites apart by
    // pointer, so the contents need not differ.
    pixels.rgba.assign(2 * 2 * 4, 255);
    return std::make_shared<Sprite>(name, std::move(pixels), 100.0f);
}

TEST_F(GameControllerJawsTest, RocketsBreakTheJawsOpenAndNewJawsComeBack) {
    const auto danger = plainSprite("jaw");
    const auto broken = plainSprite("jaw_broken");
    completeTutorial();
    // The jaws' looks and the rocket and teeth objects are supplied through this callback, since
    // the plain test scene is started without them.
    startScene([&](GameController& gc) {
        for (const Ref<SceneObject>& jaw : {gc.topJaw, gc.bottomJaw}) {
            jaw->addComponent<SpriteRenderer>().setSprite(danger);
            auto& looks = jaw->addComponent<jawAssets>();
            looks.dangerJaw = danger;
            looks.brokenJaw = broken;
        }
        gc.bulletRocket = marker("Rocket");
        gc.brokenTeeth = marker("Teeth");
    });
    play();
    state().ySpeedIncrement = 0.0f;
    step(1, frame);
    // The edges are uneven, 3 and -2, so that each rocket can be matched to the jaw it flies to.
    state().topCollider = 3.0f;
    state().bottomCollider = -2.0f;

    controller->FireRockets();
    EXPECT_TRUE(log().has(LogLevel::Info, "obj collected firing rockets"));
    std::vector<Ref<SceneObject>> rockets;
    for (size_t i = 0; i < engine().scene().rootCount(); ++i) {
        if (engine().scene().rootObject(i).name() == "Rocket") rockets.emplace_back(&engine().scene().rootObject(i));
    }
    ASSERT_EQ(rockets.size(), 2u);
    EXPECT_LT(rockets[0]->transform().position().y, 0.0f) << "BackIn first moves away from the target";
    // The second rocket's target lies below, so its first movement goes up while the first rocket
    // dips down.
    EXPECT_GT(rockets[1]->transform().position().y, rockets[0]->transform().position().y);
    // Seven frames bring both rockets to their edges but do not yet complete the flights, so they
    // still exist and can be inspected here.
    step(7, frame);
    EXPECT_FLOAT_EQ(rockets[0]->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(rockets[1]->transform().position().y, -2.0f);
    EXPECT_FLOAT_EQ(rockets[0]->transform().position().x, -1.5f);

    step(2, frame); // the flights complete: both rockets go, the jaws break twice
    EXPECT_FALSE(rockets[0]);
    EXPECT_FALSE(rockets[1]);
    EXPECT_TRUE(state().destroyingJaws);
    EXPECT_TRUE(controller->jawsFrozen);
    EXPECT_EQ(topJaw->getComponent<SpriteRenderer>()->sprite(), broken);
    int teeth = 0;
    for (size_t i = 0; i < engine().scene().rootCount(); ++i) teeth += engine().scene().rootObject(i).name() == "Teeth";
    EXPECT_EQ(teeth, 4) << "two pieces, broken twice";

    // The opening carries the edges out to 6, beyond their resting place at 4, and the unbroken
    // sprite returns out there. Only afterwards do the jaws come back to 4 and -4.
    step(7, frame);
    EXPECT_FLOAT_EQ(state().topCollider, 6.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -6.0f);
    EXPECT_EQ(topJaw->getComponent<SpriteRenderer>()->sprite(), danger) << "new jaws at the opening's end";
    step(19, frame); // reopened to +-4 a second after the opening's end
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
}

} // namespace
} // namespace jp
