#include <gtest/gtest.h>

#include <string>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "catselect/CatSelectSceneManager.h"
#include "platform/base/Vector2.h"
#include "catselect/SwipeDetector.h"
#include "scenes/CatSelectSceneFixture.h"

namespace jp {
namespace {

// Swipes played as a player's finger makes them, from replay drags.
class CatSelectSceneSwipeTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    float trigger() { return component<SwipeDetector>("Swipe Detector").swipeTriggerPoint; }
    std::string selected() { return manager().currentlySelectedCat->catId; }
};

// A swipe that starts and ends on a button browses once and clicks nothing: not the
// price of the cat it browsed to, not Choose for a locked cat, not Next a second time.
// Over one frame, too, where the finger comes up in the frame the swipe is seen.
TEST_F(CatSelectSceneSwipeTest, ASwipeAcrossAButtonBrowsesOnceAndClicksNothing) {
    struct Case {
        const char* button;
        const char* from;    // the cat shown when the finger goes down
        const char* browsed; // the cat after the swipe, one to the right
    };
    for (const Case& c : {Case{"Gem Price Button", "tabby", "siamese"}, Case{"Inf Price Button", "tabby", "siamese"},
                          Case{"Choose Button", "ginger", "tabby"}, Case{"Next Button", "ginger", "tabby"}}) {
        for (int frames : {1, 6}) {
            SCOPED_TRACE(std::string(c.button) + " over " + std::to_string(frames) + " frames");
            ASSERT_TRUE(open());
            store().setInt("totalGems", 100);
            store().setInt("totalInf", 100);
            ASSERT_TRUE(enterCatSelect());
            while (selected() != c.from) {
                click("Next Button");
                settle();
            }
            // To the left by a little more than the trigger, both ends on the button.
            const Vector2 at = centreOf(c.button);
            const float half = 0.55f * trigger();
            play(dragLine(1, {at.x + half, at.y}, {at.x - half, at.y}, frames), frames + 2);
            EXPECT_EQ(selected(), c.browsed);
            settle();
            EXPECT_EQ(selected(), c.browsed);
            EXPECT_EQ(gems(), 100);
            EXPECT_EQ(inf(), 100);
            EXPECT_FALSE(catRecord(c.browsed).isPlayable()) << "nothing was bought";
            EXPECT_FALSE(find("Buy Popover").activeInHierarchy()) << "nor asked about";
            EXPECT_EQ(engine().scene().name(), "CatSelectScene");
            EXPECT_EQ(store().getString("currentCatSkinId"), "ginger");
        }
    }
}

// A press that only wobbles is still a press: the button clicks.
TEST_F(CatSelectSceneSwipeTest, ADragShorterThanASwipeStillClicksItsButton) {
    ASSERT_TRUE(openCatSelect());
    const Vector2 at = centreOf("Next Button");
    const float wobble = 0.3f * trigger();
    play(dragLine(1, {at.x + wobble, at.y}, {at.x - wobble, at.y}, 4), 6);
    EXPECT_EQ(selected(), "tabby");
}

} // namespace
} // namespace jp
