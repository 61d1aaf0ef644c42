#include "economy/ShopManager.h"

#include "cats/CatEntry.h"
#include "platform/Log.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopItem.h"

namespace jp {

int32_t ShopManager::gemCost = 100;

void ShopManager::spendGemsOnCat(CatEntry& cat) {
    if (PlayerProfileData::totalGems() < cat.gemCost) {
        Log::warning("not enough gems!");
        return;
    }
    PlayerProfileData::spendGems(cat.gemCost);
    cat.setLivesLeft(9);
}

bool ShopManager::spendCoinsOnGems(const ShopItem& gemItem) {
    if (PlayerProfileData::totalCoins() < gemItem.itemCostOrTier) {
        Log::warning("not enough coins!");
        return false;
    }
    PlayerProfileData::spendCoins(gemItem.itemCostOrTier);
    PlayerProfileData::increaseGems(gemItem.quantityForSale);
    return true;
}

bool ShopManager::spendGemsOnInf(const ShopItem& infItem) {
    if (PlayerProfileData::totalGems() < infItem.itemCostOrTier) {
        Log::warning("not enough gems!");
        return false;
    }
    PlayerProfileData::spendGems(infItem.itemCostOrTier);
    PlayerProfileData::increaseInf(infItem.quantityForSale);
    return true;
}

void ShopManager::spendInfOnCat(CatEntry& cat) {
    if (PlayerProfileData::totalInf() < cat.infCost) {
        Log::warning("not enough inf!");
        return;
    }
    PlayerProfileData::spendInf(cat.infCost);
    cat.isInfinite = true;
    PlayerProfileData::saveUnlockedCats(cat);
}

bool ShopManager::getFreeCoins(const ShopItem& freeCoinItem) {
    PlayerProfileData::increaseCoins(freeCoinItem.quantityForSale);
    return true;
}

int32_t ShopManager::howManyGemsCanIAfford(int32_t coins) {
    // Taking gemCost away while more than gemCost remain, counted in one step: a
    // 32-bit total would take millions of turns. A gemCost of 0 or less buys nothing.
    if (gemCost <= 0 || coins <= gemCost) return 0;
    return (coins - 1) / gemCost;
}

void ShopManager::cashInCoins(int32_t coins) {
    const int32_t gems = howManyGemsCanIAfford(coins);
    if (gems <= 0) {
        Log::warning("not enough coins to cash in!");
        return;
    }
    PlayerProfileData::spendCoins(coins);
    PlayerProfileData::increaseGems(gems);
}

} // namespace jp
