/*
 * Checks a single cat record: its defaults, the rule for being playable, the lives kept in step
 * with the profile's store, and pictures fetched on first use. No roster file is involved; the
 * records are filled in by hand.
 */
#include "roster/CatEntry.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/pictures/Resources.h"
#include "platform/store/SettingsStore.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

TEST(CatEntryTest, ANewRecordIsEmptyButForItsInfCost) {
    const CatEntry cat;
    EXPECT_EQ(cat.infCost, 1);
    EXPECT_EQ(cat.livesLeft, 0);
    EXPECT_FALSE(cat.isInfinite);
    EXPECT_EQ(cat.power, PowerCoinType::none);
    EXPECT_EQ(cat.enchanceType, PowerEnhanceType::none);
    EXPECT_FALSE(cat.isDog);
    EXPECT_FALSE(cat.isPlayable());
}

TEST(CatEntryTest, PlayableWithLivesOrUnlimitedLives) {
    const struct {
        int32_t lives;
        bool infinite;
        bool playable;
    } cases[] = {{0, false, false}, {1, false, true}, {9, false, true}, {0, true, true}, {12, true, true}, {-1, false, false}};
    for (const auto& c : cases) {
        CatEntry cat;
        cat.livesLeft = c.lives;
        cat.isInfinite = c.infinite;
        EXPECT_EQ(cat.isPlayable(), c.playable) << c.lives << " lives, infinite " << c.infinite;
    }
}

TEST(CatEntryTest, SetLivesLeftRecordsTheLivesInTheProfile) {
    auto store = SettingsStore::openInMemory();
    PlayerProfileData profile(*store);
    CatEntry tabby;
    tabby.catId = "tabby";
    CatEntry calico;
    calico.catId = "calico";
    profile.setLivesLeft(tabby, 9);
    profile.setLivesLeft(calico, 3);
    profile.setLivesLeft(tabby, 8);
    EXPECT_EQ(tabby.livesLeft, 8);
    // The second value for tabby replaces the first instead of being appended, and the entries
    // come out ordered by id, not by the order of the calls.
    EXPECT_EQ(store->getString("catLives"), "calico:3;tabby:8;");
}

TEST(CatEntryTest, PicturesLoadOnceAndAMissingOneStaysEmpty) {
    test::TempFolder assets;
    test::CapturingLog log;
    // The asset root is shared by the whole process, so it is put back at the end for later tests.
    const auto previousRoot = Resources::root();
    Resources::setRoot(assets.path());
    CatEntry cat;
    EXPECT_EQ(cat.getCatPic(), nullptr); // no path at all: nothing is tried
    EXPECT_TRUE(log.lines().empty());

    cat.catLockedPicPath = "cats/ghost/face_locked@4x";
    EXPECT_EQ(cat.getCatLockedPic(), nullptr);
    const size_t linesAfterFirstTry = log.lines().size();
    EXPECT_GT(linesAfterFirstTry, 0u);
    // The failed try is remembered: asking again gives null without touching the log.
    EXPECT_EQ(cat.getCatLockedPic(), nullptr);
    EXPECT_EQ(log.lines().size(), linesAfterFirstTry);
    Resources::setRoot(previousRoot);
}

} // namespace
} // namespace jp
