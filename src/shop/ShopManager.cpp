/*
 * Trades gems or inf for a cat's lives: each operation checks the total, pays, then changes the
 * cat.
 */
#include "shop/ShopManager.h"

#include "cats/CatEntry.h"
#include "platform/Log.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void ShopManager::spendGemsOnCat(CatEntry& cat) {
    if (PlayerProfileData::totalGems() < cat.gemCost) {
        Log::warning("not enough gems!");
        return;
    }
    PlayerProfileData::spendGems(cat.gemCost);
    cat.setLivesLeft(9);
}

void ShopManager::spendInfOnCat(CatEntry& cat) {
    if (PlayerProfileData::totalInf() < cat.infCost) {
        Log::warning("not enough inf!");
        return;
    }
    PlayerProfileData::spendInf(cat.infCost);
    cat.isInfinite = true;
    // Called after isInfinite is set, so the cat passed on already counts as unlimited.
    PlayerProfileData::saveUnlockedCats(cat);
}

} // namespace jp
