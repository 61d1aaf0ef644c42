#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ReplayScript.h"
#include "app/ScriptedInput.h"
#include "catselect/CatSelectSceneManager.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "scenes/GameSceneFixture.h"
#include "support/ReplayText.h"

namespace jp {
namespace {

// A replay's clicks played into the real scenes, frame by frame, as the app feeds them.
class ReplayClickTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // Runs `frames` frames with the script's input, from the frame after the current one.
    void play(const std::string& text, int frames) {
        std::vector<std::string> errors;
        script_.emplace(text, "r", errors);
        ASSERT_TRUE(errors.empty());
        input_.setScript(&script_->script());
        for (int i = 0; i < frames; ++i) {
            const int next = static_cast<int>(engine().frameCount()) + 1;
            input_.feed(next, engine().input(), screenWidth, screenHeight, &engine().scene());
            step();
        }
    }

    std::optional<test::ReplayText> script_;
    ScriptedInput input_;
};

TEST_F(ReplayClickTest, AClickPressesTheNamedButtonAndReleasesItOneFrameLater) {
    ASSERT_TRUE(open());
    // Frame 1 has run; the title's buttons answer once its screen has slid in.
    play("31 click Play Button\n", 30);
    EXPECT_FALSE(state().gameOn) << "pressed, not yet released";
    play("", 1);
    EXPECT_TRUE(state().gameOn);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(ReplayClickTest, AClickCarriesOnIntoTheNextScene) {
    ASSERT_TRUE(open());
    play("31 click Cat Select Button\n40 click Next Button\n", 45);
    ASSERT_EQ(engine().scene().name(), "CatSelectScene");
    EXPECT_EQ(engine().scene().find("Cat Select")->getComponent<CatSelectSceneManager>()->c, 1);
    play("50 click Back Button\n", 10);
    EXPECT_EQ(engine().scene().name(), "GameScene");
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(ReplayClickTest, AnUnknownHiddenOrCoveredButtonIsAnErrorAndTheRunGoesOn) {
    ASSERT_TRUE(open());
    play("10 click Nope\n"
         "12 click Play Again Button\n" // the game-over screen is not shown on the title
         "14 click Cat Face\n"          // an image, not a button
         "40 click Play Button\n",
         45);
    EXPECT_TRUE(log().has(LogLevel::Error, "replay: frame 10: click Nope: there is no button of that name in this scene"));
    EXPECT_TRUE(log().has(LogLevel::Error, "replay: frame 12: click Play Again Button: the button is hidden"));
    EXPECT_TRUE(log().has(LogLevel::Error,
                          "replay: frame 14: click Cat Face: there is no button of that name in this scene"));
    EXPECT_TRUE(state().gameOn) << "the later click still played";

    // In the cat selection, the popover's shade covers the buttons under it.
    ASSERT_TRUE(engine().loadSceneNow("CatSelectScene"));
    play("", 2);
    const int now = static_cast<int>(engine().frameCount());
    const std::string f = std::to_string(now + 1);
    const std::string g = std::to_string(now + 60);
    // The purchase panel shows once the box has dropped and come back with the new cat.
    play(f + " click Next Button\n" + std::to_string(now + 40) + " click Gem Price Button\n" + g +
             " click Next Button\n",
         65);
    EXPECT_TRUE(log().has(LogLevel::Error, "replay: frame " + g + ": click Next Button: the button is covered"));
}

} // namespace
} // namespace jp
