/*
 * Runs the shop's exchanges and purchases through tables: a row sets the totals, calls a
 * ShopManager operation and compares totals, answer and logged warning. The fixture writes totals
 * through the store and reads them back through the profile on it. The later tests take totals
 * past 32 bits and up to the 64-bit limit. The last one opens one file through two stores, to
 * check that a price is settled by what the file holds.
 */
#include "economy/ShopManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "roster/CatEntry.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopItem.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// The defaulted comparison covers all three amounts, so a row also notices a change in a currency
// that its exchange should not touch.
struct Totals {
    int64_t coins = 0;
    int64_t gems = 0;
    int64_t inf = 0;
    bool operator==(const Totals&) const = default;
};

// GoogleTest uses this to print the totals of a failed comparison; it is found because it shares
// the namespace of Totals.
std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << "{coins " << t.coins << ", gems " << t.gems << ", inf " << t.inf << "}";
}

class ShopManagerTest : public ::testing::Test {
protected:
    // Sets all three totals and empties the list of unlocked cats, so nothing from the row before
    // shows up in the next.
    void give(const Totals& t) {
        store->setInt(PlayerProfileData::totalCoinsKey, t.coins);
        store->setInt(PlayerProfileData::totalGemsKey, t.gems);
        store->setInt(PlayerProfileData::totalInfKey, t.inf);
        store->setString(PlayerProfileData::infCatsKey, "");
    }
    Totals totals() const { return {profile.totalCoins(), profile.totalGems(), profile.totalInf()}; }

    // Must be declared before profile, whose initialiser dereferences it.
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    test::CapturingLog log;
};

// Sets price and quantity and leaves the item's other fields at their defaults.
ShopItem offer(int32_t cost, int32_t quantity) {
    ShopItem item;
    item.itemCostOrTier = cost;
    item.quantityForSale = quantity;
    return item;
}

// One exchange of an offer: the totals before and after, its answer and its warning.
struct OfferCase {
    const char* name;
    bool (*operation)(PlayerProfileData&, const ShopItem&);
    Totals before;
    int32_t cost;
    int32_t quantity;
    bool succeeds;
    Totals after;
    const char* warning; // nullptr: none
};

// A call makes one exchange, however many the total would pay for: 1200 coins at 500 for 5 gems
// leave 700 and 5 gems, not 200 and 10. An exact total is enough, one less changes nothing, and a
// price of 0 succeeds with nothing in hand.
const OfferCase offerCases[] = {
    {"coins into gems, exactly enough", ShopManager::spendCoinsOnGems, {500, 2, 0}, 500, 5, true, {0, 7, 0}, nullptr},
    {"coins into gems, one coin short", ShopManager::spendCoinsOnGems, {499, 2, 0}, 500, 5, false, {499, 2, 0},
     "not enough coins!"},
    {"coins into gems, plenty", ShopManager::spendCoinsOnGems, {1200, 0, 0}, 500, 5, true, {700, 5, 0}, nullptr},
    {"coins into gems priced 0 with nothing", ShopManager::spendCoinsOnGems, {0, 0, 0}, 0, 3, true, {0, 3, 0},
     nullptr},
    {"gems into inf, exactly enough", ShopManager::spendGemsOnInf, {10, 20, 1}, 20, 1, true, {10, 0, 2}, nullptr},
    {"gems into inf, one gem short", ShopManager::spendGemsOnInf, {10, 19, 1}, 20, 1, false, {10, 19, 1},
     "not enough gems!"},
    {"gems into inf priced 0 with nothing", ShopManager::spendGemsOnInf, {0, 0, 0}, 0, 1, true, {0, 0, 1}, nullptr},
    {"free coins", ShopManager::getFreeCoins, {7, 0, 0}, 0, 50, true, {57, 0, 0}, nullptr},
    {"free coins of quantity 0", ShopManager::getFreeCoins, {7, 1, 2}, 0, 0, true, {7, 1, 2}, nullptr},
};

TEST_F(ShopManagerTest, OfferExchangesFollowTheirRules) {
    for (const OfferCase& c : offerCases) {
        SCOPED_TRACE(c.name);
        give(c.before);
        log.clear();
        EXPECT_EQ(c.operation(profile, offer(c.cost, c.quantity)), c.succeeds);
        EXPECT_EQ(totals(), c.after);
        if (c.warning) {
            EXPECT_TRUE(log.has(LogLevel::Warning, c.warning));
        } else {
            // A row without a warning allows none at all, not just none of the known texts.
            EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        }
    }
}

TEST_F(ShopManagerTest, GemsAffordableForCoins) {
    // The rows follow (coins - 1) / 100 rounded down, with 0 for nothing or less: 200 coins give 1
    // gem, and it takes 201 for 2. The largest 32-bit amount, 2147483647, gives 21474836.
    const struct {
        int32_t coins;
        int32_t gems;
    } cases[] = {{-5, 0}, {0, 0}, {100, 0}, {101, 1}, {200, 1}, {201, 2}, {250, 2}, {1000, 9},
                 {std::numeric_limits<int32_t>::max(), 21474836}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShopManager::howManyGemsCanIAfford(c.coins), c.gems) << c.coins << " coins";
    }
}

TEST_F(ShopManagerTest, CashingInTakesTheWholeAmount) {
    // The whole cashed amount goes, also the part that makes no gem: 250 coins give 2 gems and
    // leave 50 of 300. Cashing 100 would make no gem, so it is refused with a warning and the
    // coins stay.
    const struct {
        int32_t cashed;
        Totals after;
        bool warns;
    } cases[] = {{100, {300, 0, 0}, true}, {150, {150, 1, 0}, false}, {250, {50, 2, 0}, false},
                 {300, {0, 2, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cashed);
        give({300, 0, 0});
        log.clear();
        ShopManager::cashInCoins(profile, c.cashed);
        EXPECT_EQ(totals(), c.after);
        EXPECT_EQ(log.has(LogLevel::Warning, "not enough coins to cash in!"), c.warns);
    }
}

// One purchase for a cat: gems for nine lives or inf for unlimited lives.
struct CatCase {
    const char* name;
    // Unlike the offers' operations, these take a cat that they change.
    bool (*operation)(PlayerProfileData&, CatEntry&);
    Totals before;
    int32_t livesBefore;
    Totals after;
    int32_t livesAfter;
    bool infinite;
    const char* warning;
};

// Gems set the lives to nine, even from 12. Inf leaves livesLeft at 1 and sets isInfinite instead.
const CatCase catCases[] = {
    {"gems, exactly enough", ShopManager::spendGemsOnCat, {0, 25, 0}, 0, {0, 0, 0}, 9, false, nullptr},
    {"gems, one short", ShopManager::spendGemsOnCat, {0, 24, 0}, 0, {0, 24, 0}, 0, false, "not enough gems!"},
    {"gems on a cat with 12 lives", ShopManager::spendGemsOnCat, {0, 30, 0}, 12, {0, 5, 0}, 9, false, nullptr},
    {"inf, exactly enough", ShopManager::spendInfOnCat, {0, 0, 2}, 1, {0, 0, 0}, 1, true, nullptr},
    {"inf, one short", ShopManager::spendInfOnCat, {0, 0, 1}, 1, {0, 0, 1}, 1, false, "not enough inf!"},
};

TEST_F(ShopManagerTest, CatPurchasesFollowTheirRules) {
    for (const CatCase& c : catCases) {
        SCOPED_TRACE(c.name);
        give(c.before);
        // give does not touch the stored lives; left in place, nine lives bought by an earlier row
        // would look like a purchase of this one.
        store->setString(PlayerProfileData::catLivesKey, "");
        log.clear();
        CatEntry cat;
        cat.objectName = "TabbyCat";
        cat.catId = "tabby";
        cat.gemCost = 25;
        cat.infCost = 2;
        cat.livesLeft = c.livesBefore;
        // A row expects success exactly when it names no warning.
        EXPECT_EQ(c.operation(profile, cat), c.warning == nullptr);
        EXPECT_EQ(totals(), c.after);
        EXPECT_EQ(cat.livesLeft, c.livesAfter);
        EXPECT_EQ(cat.isInfinite, c.infinite);
        if (c.warning) {
            EXPECT_TRUE(log.has(LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        }
        // What a restart reads back: the lives bought with gems, the cat bought with inf.
        const auto stored = profile.getCatLives();
        // Inf purchases are left out, as they are recorded in the list of unlocked cats and not as
        // lives.
        const bool livesBought = c.operation == ShopManager::spendGemsOnCat && !c.warning;
        // Comparing two truth values checks both directions: lives that were bought must be
        // stored, and otherwise no nine lives may be.
        EXPECT_EQ(stored.count("tabby") == 1 && stored.at("tabby") == 9, livesBought);
        EXPECT_EQ(profile.getUnlockedCats() == std::vector<std::string>{"TabbyCat"}, c.infinite);
    }
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// Totals past 32 bits are ordinary; goods a total cannot hold are refused before anything
// is paid.
TEST_F(ShopManagerTest, TotalsPast32BitsBuyAndGoodsThatCannotBeHeldCostNothing) {
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    // Each row runs with an offer of 2 for 300. 2147483647 gems become 2147483649, which 32 bits
    // could not hold; top - 1 plus 2 would pass the 64-bit limit by one, so the exchange is
    // refused.
    const struct {
        const char* name;
        bool (*operation)(PlayerProfileData&, const ShopItem&);
        Totals before;
        bool succeeds;
        Totals after;
    } cases[] = {
        {"gems at the 32-bit top", ShopManager::spendCoinsOnGems, {300, 2147483647, 0}, true, {0, 2147483649, 0}},
        {"coins past 32 bits", ShopManager::spendCoinsOnGems, {5000000300, 0, 0}, true, {5000000000, 2, 0}},
        {"gems at the 64-bit top", ShopManager::spendCoinsOnGems, {300, top - 1, 0}, false, {300, top - 1, 0}},
        {"inf at the 64-bit top", ShopManager::spendGemsOnInf, {0, 300, top}, false, {0, 300, top}},
        {"free coins at the 64-bit top", ShopManager::getFreeCoins, {top - 1, 0, 0}, false, {top - 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        give(c.before);
        log.clear();
        EXPECT_EQ(c.operation(profile, offer(300, 2)), c.succeeds);
        // For a refused row this shows that the price was not taken either: the 300 coins or gems
        // are still there.
        EXPECT_EQ(totals(), c.after);
        // A refusal logs exactly one warning, whose words are left open here.
        EXPECT_EQ(log.count(LogLevel::Warning), c.succeeds ? 0u : 1u);
    }
}

// Another copy of the game spent the coins after this one read them: the file decides,
// with the usual shortfall, and this copy then reads what the file holds.
TEST(ShopManagerFileTest, APriceIsCheckedAgainstTheFileNotWhatThisCopyRead) {
    // Declared first, so it outlives the stores opened on the file inside it.
    test::TempFolder folder;
    test::CapturingLog log;
    const auto path = folder.path() / "profile.sqlite";
    {
        // The inner block closes this store before the two copies open the file.
        auto setUp = SettingsStore::open(path);
        setUp->setInt(PlayerProfileData::totalCoinsKey, 300);
        setUp->setInt(PlayerProfileData::totalGemsKey, 0);
        ASSERT_TRUE(setUp->save());
    }
    // Both copies open while the file still holds 300 coins; opened after the other's save, mine
    // would already read 0 and the test would show nothing.
    auto mine = SettingsStore::open(path);
    auto other = SettingsStore::open(path);
    other->addToInt(PlayerProfileData::totalCoinsKey, -300);
    ASSERT_TRUE(other->save());

    PlayerProfileData mineProfile(*mine);
    ASSERT_EQ(mineProfile.totalCoins(), 300) << "this copy still reads what it read at opening";
    ShopItem pouch = offer(300, 2);
    // Refused although this copy read exactly the price.
    EXPECT_FALSE(ShopManager::spendCoinsOnGems(mineProfile, pouch));
    EXPECT_TRUE(log.has(LogLevel::Warning, "not enough coins!"));
    // The refused purchase has also replaced the outdated 300 with the file's 0.
    EXPECT_EQ(mineProfile.totalCoins(), 0);
    EXPECT_EQ(mineProfile.totalGems(), 0);
    // A newly opened store reads the file itself, so this checks that no gems were saved there.
    EXPECT_EQ(SettingsStore::open(path)->getInt(PlayerProfileData::totalGemsKey), 0);
}

} // namespace
} // namespace jp
