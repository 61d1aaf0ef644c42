#pragma once

#include <cstdint>

namespace jp {

class CatEntry;
class ShopItem;

// Every exchange between currencies and goods, by fixed rules. No instances. The totals
// are read and changed only through PlayerProfileData, so every change is saved at once.
// Each check is a strict less-than of the total against the price: a total equal to the
// price is enough, and the total may reach 0. A shortfall is the only failure: a warning
// in the log, nothing changed, and false where the operation has a result.
class ShopManager {
public:
    ShopManager() = delete;

    // Coins that buy one gem in the coins-to-gems conversion.
    static int32_t gemCost;

    // cat.gemCost gems for 9 lives, whatever the cat had ("not enough gems!" when short).
    // The lives go through CatEntry::setLivesLeft, so they survive a restart.
    static void spendGemsOnCat(CatEntry& cat);
    // itemCostOrTier coins for quantityForSale gems ("not enough coins!" when short).
    static bool spendCoinsOnGems(const ShopItem& gemItem);
    // itemCostOrTier gems for quantityForSale inf ("not enough gems!" when short).
    static bool spendGemsOnInf(const ShopItem& infItem);
    // cat.infCost inf for unlimited lives, recorded in the profile ("not enough inf!").
    static void spendInfOnCat(CatEntry& cat);
    // Adds quantityForSale coins; always true.
    static bool getFreeCoins(const ShopItem& freeCoinItem);
    // How many gems `coins` buy: one per gemCost while more than gemCost remain, so an
    // exact multiple yields one fewer than the quotient (200 coins: 1 gem).
    static int32_t howManyGemsCanIAfford(int32_t coins);
    // Spends all `coins` for howManyGemsCanIAfford(coins) gems, the remainder included;
    // none affordable: "not enough coins to cash in!" and nothing changes.
    static void cashInCoins(int32_t coins);
};

} // namespace jp
