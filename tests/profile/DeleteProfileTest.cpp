/*
 * Fills a settings store and a roster of three cats, lets DeleteAllProfileData run and checks that
 * the stored keys are gone and that every cat except ginger is locked. Profile and test share one
 * in-memory store, so the test sees the deletion directly.
 */
#include "profile/DeleteProfile.h"

#include <gtest/gtest.h>

#include <memory>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

std::shared_ptr<CatEntry> makeCat(const char* catId, int32_t lives, bool infinite) {
    auto cat = std::make_shared<CatEntry>();
    cat->catId = catId;
    cat->objectName = std::string(catId) + "Cat";
    cat->livesLeft = lives;
    cat->isInfinite = infinite;
    return cat;
}

class DeleteProfileTest : public ::testing::Test {
protected:
    // Declared before the profile, which holds on to it: members are built in this order and
    // destroyed in reverse.
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    test::SceneFixture scene;
};

TEST_F(DeleteProfileTest, WipesEveryKeyAndLocksEveryCatButGinger) {
    // Tabby has only lives and calico only the infinite flag, so each of the two must be cleared
    // on its own.
    const auto ginger = makeCat("ginger", 4, true);
    const auto tabby = makeCat("tabby", 9, false);
    const auto calico = makeCat("calico", 0, true);
    CatRoster& roster = scene.engine().owned<CatRoster>();
    roster.setCats({ginger, tabby, calico});
    // The values do not matter, only that the keys exist beforehand.
    for (const char* key : {"totalCoins", "totalGems", "totalInf", "audioState", "highscore"}) store->setInt(key, 7);
    for (const char* key : {"infCats", "currentCatSkinId", "tutorialCompleted", "catLives", "nextShowTime"}) {
        store->setString(key, "x");
    }

    DeleteProfile& wiper = scene.object("profileWiper").addComponent<DeleteProfile>();
    // The component gets its roster and profile by hand, before the call that uses them.
    wiper.roster = &roster;
    wiper.profile = &profile;
    wiper.DeleteAllProfileData();

    for (const char* key : {"totalCoins", "totalGems", "totalInf", "audioState", "highscore", "infCats",
                            "currentCatSkinId", "tutorialCompleted", "catLives", "nextShowTime"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
    }
    EXPECT_EQ(ginger->livesLeft, 4);
    EXPECT_TRUE(ginger->isInfinite);
    for (const auto& cat : {tabby, calico}) {
        SCOPED_TRACE(cat->catId);
        EXPECT_EQ(cat->livesLeft, 0);
        EXPECT_FALSE(cat->isInfinite);
        EXPECT_FALSE(cat->isPlayable());
    }
}

} // namespace
} // namespace jp
