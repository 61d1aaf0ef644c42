/*
 * Checks both ways of buying a cat by what they leave behind in the stored totals, in the CatEntry
 * and in the profile's records. The tests set totals directly in the store, and the purchase
 * reaches them through the profile built on that store. A purchase that falls short must change
 * nothing and log a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "roster/CatEntry.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopManager.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

// The two purchases of a cat, on a profile in memory.
class ShopManagerCatsTest : public ::testing::Test {
protected:
    ShopManagerCatsTest() : store(SettingsStore::openInMemory()), profile(*store) {
        cat.catId = "tabby";
        cat.objectName = "TabbyCat";
        cat.gemCost = 25;
        cat.infCost = 2;
        store->setString("infCats", "");
    }
    // Must stay above profile, which is built from *store: members are initialised in the order of
    // declaration.
    std::unique_ptr<SettingsStore> store;
    PlayerProfileData profile;
    test::CapturingLog log;
    CatEntry cat;
};

TEST_F(ShopManagerCatsTest, GemsBuyAFreshSetOfNineLivesKeptInTheProfile) {
    struct Case {
        int32_t gems;
        int32_t livesBefore;
        int32_t gemsAfter;
        int32_t livesAfter;
    };
    // The lives are set to nine, not added to: 3 become 9, and 12 drop to 9. With 24 gems against
    // a price of 25, gems and lives stay as they were.
    for (const Case& c : {Case{25, 0, 0, 9}, Case{40, 3, 15, 9}, Case{100, 12, 75, 9}, Case{24, 3, 24, 3}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems, " + std::to_string(c.livesBefore) + " lives");
        log.clear();
        store->setInt("totalGems", c.gems);
        cat.livesLeft = c.livesBefore;
        ShopManager::spendGemsOnCat(profile, cat);
        EXPECT_EQ(store->getInt("totalGems"), c.gemsAfter);
        EXPECT_EQ(cat.livesLeft, c.livesAfter);
        const bool short_ = c.gems < cat.gemCost;
        EXPECT_EQ(log.has(LogLevel::Warning, "not enough gems!"), short_);
        if (!short_) {
            // Lives are recorded under the catId, whereas the unlocked cats are listed by
            // objectName.
            EXPECT_EQ(profile.getCatLives().at("tabby"), 9);
        }
    }
}

TEST_F(ShopManagerCatsTest, InfBuysUnlimitedLivesAndRecordsTheCat) {
    // One short of the price of 2.
    store->setInt("totalInf", 1);
    ShopManager::spendInfOnCat(profile, cat);
    EXPECT_TRUE(log.has(LogLevel::Warning, "not enough inf!"));
    EXPECT_FALSE(cat.isInfinite);
    EXPECT_EQ(store->getInt("totalInf"), 1);
    EXPECT_EQ(store->getString("infCats"), "");

    store->setInt("totalInf", 2);
    ShopManager::spendInfOnCat(profile, cat);
    EXPECT_TRUE(cat.isInfinite);
    EXPECT_EQ(store->getInt("totalInf"), 0);
    EXPECT_EQ(profile.getUnlockedCats(), std::vector<std::string>{"TabbyCat"});
}

} // namespace
} // namespace jp
