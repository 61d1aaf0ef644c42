#pragma once

#include <cstdint>

namespace jp {

class CatEntry;
class PlayerProfileData;
class ShopItem;
class TimedOffer;

// Every exchange between currencies and goods, by fixed rules. No instances. Each
// exchange is one change of the profile it is given (PlayerProfileData::change): the price is
// checked against what the file holds at that moment, whatever this copy of the game
// last read, and the spend, the goods and their bookkeeping are saved in one commit, or
// not at all. Each check is a strict less-than of the total against the price: a total
// equal to the price is enough, and the total may reach 0. Failures change nothing and
// give false: a shortfall in the file (the exact warning of each operation), goods the
// total cannot hold (a warning), or a save that did not get through (the store warns).
// What is earned without a price (free coins, an advert's goods) is not lost to a failed
// save: it waits, whole, for the next one.
class ShopManager {
public:
    ShopManager() = delete;

    // Coins that buy one gem in the coins-to-gems conversion.
    static constexpr int32_t gemCost = 100;

    // cat.gemCost gems for 9 lives, whatever the cat had ("not enough gems!" when short).
    // The lives are saved under "catLives" with the spend, and then set on the record.
    static bool spendGemsOnCat(PlayerProfileData& profile, CatEntry& cat);
    // itemCostOrTier coins for quantityForSale gems ("not enough coins!" when short).
    static bool spendCoinsOnGems(PlayerProfileData& profile, const ShopItem& gemItem);
    // itemCostOrTier gems for quantityForSale inf ("not enough gems!" when short).
    static bool spendGemsOnInf(PlayerProfileData& profile, const ShopItem& infItem);
    // cat.infCost inf for unlimited lives, recorded in "infCats" with the spend
    // ("not enough inf!").
    static bool spendInfOnCat(PlayerProfileData& profile, CatEntry& cat);
    // Adds quantityForSale coins.
    static bool getFreeCoins(PlayerProfileData& profile, const ShopItem& freeCoinItem);
    // The timed gift: quantityForSale coins, and the offer's next show time waitHours
    // ahead, in one save, so that no claim can be had twice.
    static bool claimFreeCoins(PlayerProfileData& profile, const ShopItem& freeCoinItem, TimedOffer& offer);
    // A watched advert's goods: quantityForSale gems, coins or lives (of `cat`; none:
    // a warning). Goods of another kind: a warning and false.
    static bool giveReward(PlayerProfileData& profile, const ShopItem& reward, CatEntry* cat);
    // How many gems `coins` buy: one per gemCost while more than gemCost remain, so an
    // exact multiple yields one fewer than the quotient (200 coins: 1 gem).
    static int64_t howManyGemsCanIAfford(int64_t coins);
    // Spends all `coins` for howManyGemsCanIAfford(coins) gems, the remainder included;
    // none affordable, or fewer coins in the file: "not enough coins to cash in!" and
    // nothing changes.
    static void cashInCoins(PlayerProfileData& profile, int64_t coins);
};

} // namespace jp
