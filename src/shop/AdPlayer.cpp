/*
 * Carries one rewarded advert from request to grant. A request stores the offer and opens the
 * advert; the service's callback clears the open flag, and of the three results only Finished goes
 * on to grant the stored offer, while the others put a message in the popover. The stored offer
 * links the two halves, which is why a request must not replace it while an advert is open.
 */
#include "shop/AdPlayer.h"

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopItem.h"
#include "economy/ShopManager.h"
#include "shop/ShopSceneManager.h"
#include "state/GameState.h"

namespace jp {

bool AdPlayer::isAdReady() const {
    const bool ready = adverts->isReady(placement);
    if (!ready) Log::info("rewarded video is not ready");
    return ready;
}

void AdPlayer::ShowRewardedAd(const std::shared_ptr<ShopItem>& item) {
    if (advertOpen_) return;
    // The advert, or the popover that says there is none, covers the screen: what else
    // was pressed in this frame was meant for the screen under it.
    Input::takeFrame();
    theReward = item;
    if (adverts->isReady(placement)) {
        // Set before show(), so an answer that arrives inside that call still ends with the flag
        // false; set afterwards, it would stay true and block later requests.
        advertOpen_ = true;
        // The callback looks the player up through the Ref when the answer comes, and drops the
        // result if the player is gone.
        const Ref<AdPlayer> self(*this);
        adverts->show(placement, [self](ShowResult result) {
            if (AdPlayer* player = self.get()) player->HandleShowResult(result);
        });
        return;
    }
    Log::warning("rewarded video not ready");
    if (shopSceneManager) shopSceneManager->showErrorPopUp("video not ready, please try later");
}

void AdPlayer::HandleShowResult(ShowResult result) {
    advertOpen_ = false;
    switch (result) {
    case ShowResult::Finished:
        Log::info("The ad was successfully shown.");
        giveReward();
        return;
    case ShowResult::Skipped:
        Log::info("The ad was skipped before reaching the end.");
        if (shopSceneManager) shopSceneManager->showErrorPopUp("The ad was skipped before reaching the end.");
        return;
    case ShowResult::Failed:
        Log::error("The ad failed to be shown.");
        if (shopSceneManager) shopSceneManager->showErrorPopUp("The ad failed to be shown.");
        return;
    }
}

void AdPlayer::giveReward() {
    if (!theReward) return;
    const std::shared_ptr<CatEntry> cat = theReward->itemForSale == ShopItemTypes::lives ? currentCat() : nullptr;
    // A refused grant ends here, with no popover.
    if (!ShopManager::giveReward(*profile, *theReward, cat.get())) return;
    if (shopSceneManager) shopSceneManager->showShopPopUp(theReward, true);
}

std::shared_ptr<CatEntry> AdPlayer::currentCat() const {
    // With a game, its cat is the answer even when empty; the roster is not asked.
    if (state) return state->currentCat;
    if (std::shared_ptr<CatEntry> chosen = roster->findById(profile->getCatSkin())) return chosen;
    return roster->defaultCat();
}

} // namespace jp
