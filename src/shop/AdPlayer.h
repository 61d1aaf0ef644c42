#pragma once

#include <memory>
#include <string_view>

#include "platform/adverts/AdService.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class CatEntry;
class CatRoster;
class GameState;
class ShopItem;
class ShopSceneManager;

// Shows rewarded adverts through the scene's advert service and grants an offer's goods when
// the advert was watched to the end; skipped, failed and unavailable adverts show their
// message in the shop's popover. One advert at a time: a request while one is open is
// ignored (its answer would grant the later offer twice). References are scene data.
class AdPlayer : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    static constexpr std::string_view placement = "rewardedVideo";

    Ref<ShopSceneManager> shopSceneManager;
    // Gives the current cat for a lives reward. A scene without a game (the shop) leaves
    // it empty: the lives then go to the profile's chosen cat.
    GameState* state = nullptr;
    AdService* adverts = nullptr;
    const CatRoster* roster = nullptr; // the chosen cat's, without a game

    // Whether the service has an advert ready for "rewardedVideo".
    bool isAdReady() const;
    // Whether an advert asked for is still waiting for its answer.
    bool advertOpen() const { return advertOpen_; }
    // Shows an advert for `item`; the outcome comes later through HandleShowResult. The
    // press that asked takes the rest of its frame (Input::takeFrame).
    void ShowRewardedAd(const std::shared_ptr<ShopItem>& item);
    // The service's result, once per advert, on the main thread.
    void HandleShowResult(ShowResult result);
    // Grants the offer of the last request and shows it in the popover.
    void giveReward();

private:
    std::shared_ptr<CatEntry> currentCat() const;

    std::shared_ptr<ShopItem> theReward;
    bool advertOpen_ = false;
};

} // namespace jp
