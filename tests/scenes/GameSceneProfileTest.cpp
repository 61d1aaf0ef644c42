#include <gtest/gtest.h>

#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// Two runs of the program on one profile file: what the first one earned, the second
// one finds.
TEST(GameSceneProfileTest, TheProfileSurvivesARestartOfTheProgram) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    {
        test::GameSceneFixture first(SettingsStore::open(path));
        ASSERT_TRUE(first.open());
        ASSERT_TRUE(first.chooseCat("tabby"));
        // Unlimited lives bought for another cat in this run.
        CatEntry& persian = first.catRecord("persian");
        persian.isInfinite = true;
        first.profile().saveUnlockedCats(persian);

        first.pressEnter();
        for (int i = 0; i < 2; ++i) {
            first.step(8);
            first.tap(300.0f, 900.0f);
            first.step();
        }
        first.state().coinsCollected = 7;
        first.state().gemsCollected = 1;
        ASSERT_TRUE(first.stepUntil([&first] { return first.screen() == "GameOver"; }, 600));
        ASSERT_EQ(first.component<Text>("Highscore Text").text(), "Highscore: 2");
    }

    test::GameSceneFixture second(SettingsStore::open(path));
    ASSERT_TRUE(second.open());
    EXPECT_FALSE(second.log().has(LogLevel::Info, "profile created"));
    EXPECT_EQ(second.store().getInt("totalCoins"), 7);
    EXPECT_EQ(second.store().getInt("totalGems"), 1);
    EXPECT_EQ(second.component<Text>("Coin Counter Count").text(), "7");
    EXPECT_EQ(second.component<Text>("Highscore Text").text(), "Highscore: 2");
    // The chosen cat with the lives the first run left it, and the bought cat unlimited.
    EXPECT_EQ(second.game().state->currentCat->catId, "tabby");
    EXPECT_EQ(second.catRecord("tabby").livesLeft, 2);
    EXPECT_EQ(second.component<Text>("Cat Lives").text(), "\u2625" "2");
    EXPECT_TRUE(second.catRecord("persian").isInfinite);
    // The first game went past its second tap but not its tenth: the tutorial runs again.
    EXPECT_EQ(second.store().getString("tutorialCompleted"), "false");
    EXPECT_TRUE(second.game().state->showTutorial);
}

// A scene reads and writes the profile it was built with, whatever other profile the
// process opened and closed in the meantime (another engine's, a tool's).
TEST(GameSceneProfileTest, TheSceneUsesTheProfileItIsHandedWhateverElseOpened) {
    auto store = SettingsStore::openInMemory();
    store->setInt(PlayerProfileData::totalCoinsKey, 40);
    test::GameSceneFixture mine(std::move(store));
    {
        test::GameSceneFixture other;
        other.store().setInt(PlayerProfileData::totalCoinsKey, 5);
    }
    ASSERT_TRUE(mine.open());
    EXPECT_EQ(mine.component<Text>("Coin Counter Count").text(), "40");
    EXPECT_EQ(mine.store().getString(PlayerProfileData::catSkinkey), "ginger") << "the first launch's default, set here";
}

} // namespace
} // namespace jp
