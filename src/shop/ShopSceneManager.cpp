/*
 * Turns a pressed buy button into one transaction and shows how it ended. The item and its
 * currency pick a route; the ShopManager routes return a success flag that goes straight to
 * showShopPopUp, while the advert route returns at once and reports later, when AdPlayer calls
 * showShopPopUp or showErrorPopUp. Failure messages share the one errorItem, so its text is
 * rewritten before each showing.
 */
#include "shop/ShopSceneManager.h"

#include "core/Hud.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneManager.h"
#include "shop/AdPlayer.h"
#include "economy/PurchaseRoute.h"
#include "economy/ShopItem.h"
#include "economy/ShopManager.h"
#include "shop/ShopPopover.h"

namespace jp {

void ShopSceneManager::start() {
    if (SceneManager::activeSceneName() == "ShopScene" && hud) hud->switchAnimationState("toShop");
}

void ShopSceneManager::onSaleButtonPressed(const std::shared_ptr<ShopItem>& item) {
    if (!item) return;
    Log::info("attempt to buy " + item->assetName);
    switch (purchaseRouteOf(item->itemForSale, item->currencyTypeRequired)) {
    case PurchaseRoute::advert:
        if (adPlayer) adPlayer->ShowRewardedAd(item);
        return;
    case PurchaseRoute::spendCoinsOnGems:
        // The transaction runs as an argument, so it is finished before showShopPopUp refreshes
        // the HUD and opens the popover. The next two routes work the same way.
        showShopPopUp(item, ShopManager::spendCoinsOnGems(*profile, *item));
        return;
    case PurchaseRoute::spendGemsOnInf:
        showShopPopUp(item, ShopManager::spendGemsOnInf(*profile, *item));
        return;
    case PurchaseRoute::getFreeCoins:
        showShopPopUp(item, ShopManager::getFreeCoins(*profile, *item));
        return;
    case PurchaseRoute::cannotSpend:
        Log::warning("cannot spend " + std::string(currencyTypesName(item->currencyTypeRequired)) + " on " +
                     std::string(shopItemTypesName(item->itemForSale)));
        // With false the item passed is not used: showShopPopUp shows errorItem in any case.
        showShopPopUp(errorItem, false);
        return;
    case PurchaseRoute::cannotBuy:
        // This route only logs; no popover opens and no total changes.
        Log::warning("cannot buy " + std::to_string(static_cast<int32_t>(item->itemForSale)) + " in shop yet");
        return;
    }
}

void ShopSceneManager::onFreeCoinsClaimed(const std::shared_ptr<ShopItem>& item, TimedOffer& offer) {
    if (!item) return;
    Log::info("attempt to buy " + item->assetName);
    showShopPopUp(item, ShopManager::claimFreeCoins(*profile, *item, offer));
}

void ShopSceneManager::showShopPopUp(const std::shared_ptr<ShopItem>& item, bool completedWithoutErrors) {
    if (completedWithoutErrors) {
        if (shopPopover) shopPopover->show(item);
        if (hud) hud->updateHud();
        Log::info("KERCHING!");
        return;
    }
    Log::info("ERROR: Transaction failed");
    // The totals as the file holds them: another copy of the game may have spent them.
    if (hud) hud->updateHud();
    // A failed purchase is not an advert's failure: the record goes back to the generic
    // error text, whatever message an earlier advert left in it.
    if (errorItem) errorItem->itemDescription = ShopItem::errorDescription;
    // errorItem may be empty here, since ShopPopover::show returns at once for an empty offer.
    if (shopPopover) shopPopover->show(errorItem);
}

void ShopSceneManager::showErrorPopUp(const std::string& errorMsg) {
    if (!errorItem) return;
    // The message stays in the shared record until the next message or failed purchase overwrites
    // it.
    errorItem->itemDescription = errorMsg;
    if (shopPopover) shopPopover->show(errorItem);
}

} // namespace jp
