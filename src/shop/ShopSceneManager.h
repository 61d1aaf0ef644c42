#pragma once

#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AdPlayer;
class Hud;
class ShopItem;
class ShopPopover;
class TimedOffer;

// The purchase handling of a scene that sells: "ShopScene", and the main scene for its
// game-over bars. A buy button passes its offer to onSaleButtonPressed, which routes it
// to the matching transaction of ShopManager or to the advert player, and the outcome
// shows in the popover while the HUD follows the totals. References are scene data.
class ShopSceneManager : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    Ref<Hud> hud;
    Ref<ShopPopover> shopPopover;
    // The error record (its itemDescription is "error" in the content).
    std::shared_ptr<ShopItem> errorItem;
    Ref<AdPlayer> adPlayer;

    // In "ShopScene" the HUD switches to its shop layout ("toShop"); elsewhere nothing.
    void start() override;

    // The purchase entry of every buy button.
    void onSaleButtonPressed(const std::shared_ptr<ShopItem>& item);
    // The free-coins bar's claim: its coins and `offer`'s new show time in one save.
    void onFreeCoinsClaimed(const std::shared_ptr<ShopItem>& item, TimedOffer& offer);
    // The outcome of a transaction: the offer (and the HUD's new totals) when it
    // completed, the generic error text when it did not.
    void showShopPopUp(const std::shared_ptr<ShopItem>& item, bool completedWithoutErrors);
    // A message in the popover (the advert's failures), kept in the error record.
    void showErrorPopUp(const std::string& errorMsg);
};

} // namespace jp
