#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameControllerTestScene.h"
#include "core/TutorialLinesDisplay.h"
#include "easing/Easing.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {
namespace {

using G = GameController;

constexpr float frame = 0.0625f;

class TutorialTest : public test::GameControllerTestScene {
protected:
    // A new player's game in which the tutorial's slow-down (-2.5) holds the cat still,
    // so only taps and jaws change.
    void startFirstGame() {
        startScene();
        play();
        step(1, frame);
        holdStill();
    }
    void holdStill() { state().ySpeedIncrement = 2.5f; }

    // A tap in one frame; its release takes a frame of its own, in which no time passes.
    void tapNow() {
        tap(540, 960);
        step(1, frame);
        step(1, 0.0f);
    }

    TutorialLinesDisplay* latestLines() {
        const auto all = guideLines();
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(TutorialTest, TheFirstTenTapsOfANewPlayerAreGuidedAndTheTenthEndsTheTutorial) {
    startFirstGame();
    ASSERT_TRUE(controller->state->showTutorial);
    for (int tapNo = 1; tapNo <= 10; ++tapNo) {
        state().gameSpeedModifier = 0.0f;
        tapNow();
        EXPECT_FLOAT_EQ(state().gameSpeedModifier, -2.5f) << "tap " << tapNo;
        EXPECT_EQ(guideLines().size(), static_cast<size_t>(tapNo)) << "tap " << tapNo;
        EXPECT_EQ(store->getString("tutorialCompleted"), tapNo < 10 ? "false" : "true") << "tap " << tapNo;
    }
    EXPECT_FALSE(controller->state->showTutorial);

    // Then five taps hand over to full speed: no guide lines, but each tap still slows the
    // game and sends a slow-starting jaw, less of both each time, down to a plain tap:
    // no slow-down, the quick jaw.
    struct Handover {
        float slowDown;
        float jawSeconds;
        Ease jawCurve;
    };
    const Handover taps[] = {
        {-1.25f * 5 / 6, 0.3f + 0.41f * 5 / 6, Ease::QuintIn}, {-1.25f * 4 / 6, 0.3f + 0.41f * 4 / 6, Ease::QuintIn},
        {-1.25f * 3 / 6, 0.3f + 0.41f * 3 / 6, Ease::QuintIn}, {-1.25f * 2 / 6, 0.3f + 0.41f * 2 / 6, Ease::QuintIn},
        {-1.25f * 1 / 6, 0.3f + 0.41f * 1 / 6, Ease::QuintIn}, {0.0f, 0.3f, Ease::QuintOut},
        {0.0f, 0.3f, Ease::QuintOut},
    };
    int tapNo = 11;
    state().ySpeedIncrement = 0.0f;
    for (const Handover& h : taps) {
        // Every slow-down and guide line before has ended (no slow-down cuts this one
        // short); the cat stays.
        state().gameSpeedModifier = 0.0f;
        step(3, 1.0f);
        const bool down = state().movingDown;
        const float from = down ? state().bottomCollider : state().topCollider;
        tapNow();
        EXPECT_FLOAT_EQ(state().gameSpeedModifier, h.slowDown) << "tap " << tapNo;
        EXPECT_EQ(latestLines(), nullptr) << "tap " << tapNo << ": no guide line";
        const float to = down ? state().bottomColliderTarget : state().topColliderTarget;
        const float at = down ? state().bottomCollider : state().topCollider;
        EXPECT_NEAR(at, from + (to - from) * Easing::GetEasingFunction(h.jawCurve)(frame, h.jawSeconds), 1e-5f) << "tap " << tapNo;
        ++tapNo;
    }
}

TEST_F(TutorialTest, AGameLostBeforeTheTenthTapLeavesTheTutorialForTheNextGame) {
    startFirstGame();
    for (int i = 0; i < 6; ++i) tapNow();
    controller->GameOver();
    EXPECT_TRUE(controller->state->showTutorial);
    EXPECT_EQ(store->getString("tutorialCompleted"), "false");
    play();
    holdStill();
    for (int i = 0; i < 9; ++i) tapNow();
    EXPECT_TRUE(controller->state->showTutorial) << "the count starts again from 0";
    tapNow();
    EXPECT_FALSE(controller->state->showTutorial);
}

TEST_F(TutorialTest, EachSlowDownEndsOnItsOwnTimeSoAnEarlierOneCutsALaterOneShort) {
    startFirstGame();
    tapNow(); // slow-down until 0.71 s from now
    step(7, frame);
    tapNow(); // 0.5 s later: its own would last until 1.21 s
    ASSERT_FLOAT_EQ(state().gameSpeedModifier, -2.5f);
    step(4, frame); // 0.75 s after the first tap
    EXPECT_FLOAT_EQ(state().gameSpeedModifier, 0.0f);
}

TEST_F(TutorialTest, TheSlowDownDropsBothSpeedsToHalfAUnitASecond) {
    startScene();
    play();
    step(1, frame);
    tapNow();
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(state().yMovementSpeed, 0.05f);
    EXPECT_FLOAT_EQ(state().gameXSpeed, 0.05f);
}

struct LinesCase {
    const char* name;
    bool catFliesDownFirst; // the jaw sent is the one it heads for
    float expectedScaleY;
};

class TutorialLinesTest : public TutorialTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(TutorialLinesTest, GuideLinesStandWhereTheJawIsSentAndFollowItUntilItArrives) {
    const LinesCase& c = GetParam();
    startFirstGame();
    state().movingDown = c.catFliesDownFirst;
    state().playerPositionY = 1.0f;
    tapNow();
    TutorialLinesDisplay* lines = latestLines();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(controller->tutDisplayRef.get(), lines);
    // The cat moved a little in the tap's frame before the tap reversed it.
    const float target = c.catFliesDownFirst ? state().bottomColliderTarget : state().topColliderTarget;
    EXPECT_NEAR(target, c.catFliesDownFirst ? 1.0f - catHalfHeight : 1.0f + catHalfHeight, 0.2f);
    EXPECT_FLOAT_EQ(lines->transform().position().x, -1.5f);
    EXPECT_FLOAT_EQ(lines->transform().position().y, target);

    const float left = c.catFliesDownFirst ? target - state().bottomCollider : state().topCollider - target;
    step(1, frame); // its start and first follow
    EXPECT_FLOAT_EQ(lines->transform().localScale().y, c.expectedScaleY);
    EXPECT_FLOAT_EQ(lines->newVertSize.y, left);
    EXPECT_FLOAT_EQ(lines->verticalSprite->size().y, left);
    EXPECT_FLOAT_EQ(lines->verticalSprite->size().x, 0.05f);
    EXPECT_FLOAT_EQ(lines->horizontalSprite->colour().a, 1.0f) << "the horizontal line is opaque at once";
    EXPECT_LT(lines->verticalSprite->colour().a, 0.5f) << "the vertical one fades in slowly";
    EXPECT_LT(lines->horizontalTransform->transform().localScale().x, 3.0f) << "still growing";

    step(11, frame); // the jaw arrives 0.71 s after the tap
    EXPECT_TRUE(lines->done);
    EXPECT_FLOAT_EQ(lines->horizontalTransform->transform().localScale().x, 3.0f);
    const Ref<SceneObject> display(&lines->sceneObject());
    step(4, frame); // 0.2 s, then the fade-out starts
    ASSERT_TRUE(display);
    EXPECT_LT(lines->horizontalSprite->colour().a, 1.0f);
    step(5, frame); // 0.2 s of fading, then it is gone
    EXPECT_FALSE(display);
}

INSTANTIATE_TEST_SUITE_P(Directions, TutorialLinesTest,
                         ::testing::Values(LinesCase{"bottomJawSentLinesMirrored", true, -1.0f},
                                           LinesCase{"topJawSent", false, 1.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TutorialTest, AnOpeningFadesOutTheLatestGuideLines) {
    startFirstGame();
    tapNow();
    tapNow();
    const std::vector<TutorialLinesDisplay*> lines = guideLines();
    ASSERT_EQ(lines.size(), 2u);
    const Ref<SceneObject> older(&lines[0]->sceneObject());
    const Ref<SceneObject> latest(&lines[1]->sceneObject());
    controller->OpenJaws();
    EXPECT_TRUE(lines[1]->easeAlphaOut);
    EXPECT_FALSE(lines[0]->easeAlphaOut);
    step(5, frame);
    EXPECT_FALSE(latest);
    EXPECT_TRUE(older);
}

TEST_F(TutorialTest, WhileTheJawsAreFrozenGuideLinesMarkThePreviousTarget) {
    startFirstGame();
    controller->freezeJaws();
    state().playerPositionY = 2.0f;
    tapNow(); // the cat flew down: the bottom jaw would have been sent
    TutorialLinesDisplay* lines = latestLines();
    ASSERT_NE(lines, nullptr);
    EXPECT_FLOAT_EQ(lines->transform().position().y, -1.0f) << "the reset's bottom target";
}

TEST_F(TutorialTest, FadingAJawFadesItsSpritesInAndOutAndSwitchesThemOff) {
    startScene([](GameController& gc) {
        gc.topJaw->addComponent<SpriteRenderer>();
        SceneObject& teeth = SceneObject::create("Teeth", gc.topJaw.get());
        teeth.addComponent<SpriteRenderer>();
    });
    step(1, frame);
    controller->fadeTutJaws(topJaw);
    auto* jawSprite = topJaw->getComponent<SpriteRenderer>();
    auto* teethSprite = topJaw->findChild("Teeth")->getComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(jawSprite->colour().a, Easing::CircIn(frame, 0.5f));
    step(7, frame);
    EXPECT_FLOAT_EQ(teethSprite->colour().a, 1.0f);
    step(9, frame);
    EXPECT_FLOAT_EQ(jawSprite->colour().a, 0.0f);
    EXPECT_FALSE(jawSprite->enabled());
    EXPECT_FALSE(teethSprite->enabled());
    EXPECT_NE(topJaw->findChild("Teeth"), nullptr) << "the objects stay";
}

} // namespace
} // namespace jp
