/*
 * Plays the real main scene to check the table of best games: how it is filled from the store, and
 * how it is opened and closed by touch, keys and gamepad. The first test puts ready-made entries
 * in the store before the scene opens. The second lets a finished game write its own entry and
 * reads it back from the table. Both leave time for the title to settle before they press anything
 * on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "platform/base/Clock.h"
#include "platform/input/Key.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"

namespace jp::test {
namespace {

using P = PlayerProfileData;

// The real main scene: the title's trophy and the table of best games it opens.
class BestGamesScreenTest : public GameSceneFixture, public ::testing::Test {
protected:
    BestGamesScreenTest() {
        store().setString("tutorialCompleted", "true");
        // A finished game is entered with the current day, so the clock is held still to give the
        // date cell a known text.
        Clock::setNowForTesting(DateTime{2027, 1, 4, 18, 0, 0});
    }
    // The override is static and would otherwise reach into the tests that follow.
    ~BestGamesScreenTest() override { Clock::setNowForTesting(std::nullopt); }

    bool tableShown() {
        // The table is not in the scene until it is first opened, and later it may be there but
        // hidden; both count as not shown.
        const SceneObject* table = engine().scene().find("Best Games");
        return table && table->activeInHierarchy();
    }
    // Cells are found by name: place 2 and "Cat" read the text of "Best Game 2 Cat".
    std::string cell(int place, const char* part) {
        return component<Text>("Best Game " + std::to_string(place) + " " + part).text();
    }
    bool focusShown(const std::string& button) { return find(button).findChild("Focus")->activeInHierarchy(); }
    void hit(Key key) {
        pressKey(key);
        // The second frame lets the key come up, so the same key can be hit again straight away.
        step(2);
    }
};

TEST_F(BestGamesScreenTest, TheTrophyOpensTheTenBestWithTheCatAsARosterNamesItAndTheDay) {
    // Entries are score, cat and day, split by commas and closed by a semicolon. Three of the ten
    // places are filled, so the cells from place 4 on must be blank.
    store().setString(P::bestGamesKey, "30,tabby,2027-01-03;12,mainecoon,2027-01-02;9,nocat,2027-01-01;");
    ASSERT_TRUE(open());
    step(40); // the title has settled
    EXPECT_EQ(engine().scene().find("Best Games"), nullptr) << "made when first opened";
    press("Best Games Button");
    ASSERT_TRUE(tableShown());
    EXPECT_EQ(cell(1, "Score"), "1.  30");
    EXPECT_EQ(cell(1, "Cat"), "Tabby");
    EXPECT_EQ(cell(1, "Date"), "2027-01-03");
    EXPECT_EQ(cell(2, "Cat"), "Mainecoon");
    EXPECT_EQ(cell(3, "Cat"), "nocat") << "a cat the roster does not hold, as stored";
    EXPECT_EQ(cell(4, "Score"), "");
    EXPECT_EQ(cell(10, "Date"), "");
    EXPECT_FALSE(find("Best Games Empty").activeSelf());
    // Esc closes it, and only it: no quit question behind it.
    hit(Key::Escape);
    EXPECT_FALSE(tableShown());
    // The quit question may not exist at all, which is as good as hidden, hence the null check
    // before asking whether it is active.
    const SceneObject* question = engine().scene().find("Quit Question");
    EXPECT_FALSE(question && question->activeInHierarchy());
    EXPECT_EQ(screen(), "Title");
}

TEST_F(BestGamesScreenTest, TheKeysOpenAndCloseItAsOnTheOtherScreensAndAGameOverEntersItsGame) {
    ASSERT_TRUE(open() && chooseCat("tabby"));
    step(40);
    // Up from play goes round to the last of the title; back from there to the trophy.
    hit(Key::Up);
    EXPECT_TRUE(focusShown("Settings Button"));
    hit(Key::Up);
    hit(Key::Up);
    ASSERT_TRUE(focusShown("Best Games Button"));
    hit(Key::Return);
    ASSERT_TRUE(tableShown());
    EXPECT_TRUE(find("Best Games Empty").activeSelf()) << "no game played yet";
    EXPECT_TRUE(focusShown("Best Games Close Button"));
    EXPECT_FALSE(focusShown("Best Games Button"));
    hit(Key::Return); // Close
    EXPECT_FALSE(tableShown());
    // Enter also presses play on the title, so the key that closes the table must not go on to the
    // button behind it.
    EXPECT_FALSE(state().gameOn) << "the Enter that closed it started no game";

    // A game, then the table again: the pad's east button closes it.
    step(10);
    press("Play Button");
    // The score is written straight into the state in place of 14 taps. With nobody tapping, the
    // game then ends by itself, and that end is what enters the score with the chosen cat and the
    // held day.
    state().score = 14;
    state().ySpeedIncrement = 6.0f;
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
    step(40);
    press("Back To Title Button");
    step(40);
    press("Best Games Button");
    ASSERT_TRUE(tableShown());
    EXPECT_EQ(cell(1, "Score"), "1.  14");
    EXPECT_EQ(cell(1, "Cat"), "Tabby");
    EXPECT_EQ(cell(1, "Date"), "2027-01-04");
    EXPECT_FALSE(find("Best Games Empty").activeSelf());
    hit(Key::PadEast);
    EXPECT_FALSE(tableShown());
}

} // namespace
} // namespace jp::test
