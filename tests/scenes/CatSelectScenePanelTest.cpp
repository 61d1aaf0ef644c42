#include <gtest/gtest.h>

#include <string>

#include "roster/CatEntry.h"
#include "catselect/CatSelectSceneManager.h"
#include "core/GameController.h"
#include "platform/ui/Text.h"
#include "scenes/CatSelectSceneFixture.h"

namespace jp {
namespace {

// The information box's buttons act on the cat the box shows, and only a playable cat
// is ever stored as the chosen one.
class CatSelectScenePanelTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    std::string label(const std::string& button) {
        return find(button).findChild("Label")->getComponent<Text>()->text();
    }
    std::string selected() { return manager().currentlySelectedCat->catId; }
};

// The player's run from the title: on tabby (25 gems), Next, and the price is pressed
// while the box still shows 25 on its way down. It cannot be pressed then; once the
// box is back with siamese's 40, the price charges what it shows.
TEST_F(CatSelectScenePanelTest, APricePressedWhileTheBoxIsAwayChargesNothing) {
    ASSERT_TRUE(open());
    store().setInt("totalGems", 100);
    play("30 click Cat Select Button\n"
         "40 click Next Button\n"
         "120 click Next Button\n"
         "122 click Gem Price Button\n",
         130);
    ASSERT_EQ(selected(), "siamese");
    EXPECT_EQ(gems(), 100);
    EXPECT_FALSE(catRecord("siamese").isPlayable());
    EXPECT_TRUE(log().contains(LogLevel::Error, "click Gem Price Button: the button cannot be pressed now"));
    EXPECT_FALSE(interactable("Gem Price Button"));
    EXPECT_FALSE(interactable("Inf Price Button"));

    settle();
    EXPECT_TRUE(interactable("Gem Price Button"));
    EXPECT_TRUE(interactable("Inf Price Button"));
    EXPECT_EQ(label("Gem Price Button"), "40");
    click("Gem Price Button");
    step(20);
    click("Buy Yes Button");
    EXPECT_EQ(gems(), 60);
    EXPECT_TRUE(catRecord("siamese").isPlayable());
}

// Quick browsing: the buttons come back only when the last switch's box is at rest.
TEST_F(CatSelectScenePanelTest, ThePanelsButtonsWaitForTheLastSwitchOfAQuickRun) {
    ASSERT_TRUE(openCatSelect());
    ASSERT_TRUE(interactable("Choose Button"));
    click("Next Button");
    EXPECT_FALSE(interactable("Gem Price Button"));
    step(20);
    click("Next Button");
    ASSERT_TRUE(stepUntil([this] { return interactable("Gem Price Button"); }, 120));
    EXPECT_EQ(find("Info Box").transform().localPosition().y, 700.0f) << "at rest";
    EXPECT_EQ(label("Gem Price Button"), std::to_string(catRecord("siamese").gemCost));
    EXPECT_EQ(selected(), "siamese");
}

// With calico chosen, Next and an early Choose: persian, locked, is not stored, and the
// title keeps calico.
TEST_F(CatSelectScenePanelTest, AChooseOfALockedCatIsNeverStored) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(chooseCat("calico"));
    play("30 click Cat Select Button\n"
         "40 click Next Button\n"
         "42 click Choose Button\n",
         50);
    EXPECT_EQ(selected(), "persian");
    EXPECT_EQ(store().getString("currentCatSkinId"), "calico");
    EXPECT_EQ(engine().scene().name(), "CatSelectScene");

    // Asked directly, the choice of a locked cat is refused with a warning.
    settle();
    manager().onChooseButtonPressed();
    step();
    EXPECT_EQ(store().getString("currentCatSkinId"), "calico");
    EXPECT_EQ(engine().scene().name(), "CatSelectScene");
    EXPECT_TRUE(log().has(LogLevel::Warning, "CatSelectSceneManager: persian is locked and cannot be chosen"));

    click("Back Button");
    step(2);
    EXPECT_EQ(game().state->currentCat->catId, "calico");
}

} // namespace
} // namespace jp
