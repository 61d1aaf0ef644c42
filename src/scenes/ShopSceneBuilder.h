#pragma once

#include <memory>

#include "platform/base/Vector2.h"

namespace jp {

class Button;
class GameState;
struct GameServices;
class Hud;
class PlayerProfileData;
class SceneObject;
class ShopItem;
class ShopItemRef;
class ShopPopover;
class ShopSceneManager;

// The pieces of a scene that sells, reusable by every scene that does ("ShopScene",
// and the main scene for its game-over bars): the popover, the purchase handling with
// its advert player, offer displays with their buy buttons, and the back button. Each
// returns what the caller wires; the references are transient (the build call only).
// UI layout: reference pixels of the 1080 x 1920 canvas.
class ShopSceneBuilder {
public:
    // Canvas orders: the popover shows over the scene's HUD (10).
    static constexpr int listOrder = 5;
    static constexpr int headerOrder = 6;
    static constexpr int popoverOrder = 20;
    static constexpr Vector2 offerSize{1000.0f, 300.0f};

    // The confirmation and error popover, "Shop Popover", on a canvas of its own over
    // the scene, with its close control, its two animation states and the support
    // address of the services' catalogue. Hidden once the scene starts.
    static ShopPopover& popover(const GameServices& services);
    // "Shop Manager": a ShopSceneManager and its AdPlayer, showing outcomes in `popover`
    // and totals in `hud`, the error record of the catalogue, the adverts of `services`.
    // `state` gives the current cat for lives rewards; nullptr where no game is played
    // (the profile's chosen cat is then rewarded).
    static ShopSceneManager& salesDesk(const GameServices& services, Hud& hud, ShopPopover& popover,
                                       GameState* state);
    // One offer's display "Offer <assetName>" under `parent` at `position` (its top
    // centre, from the parent's top centre), with its "Buy <assetName>" button wired to
    // `manager`.
    static ShopItemRef& offerCard(const GameServices& services, SceneObject& parent,
                                  const std::shared_ptr<ShopItem>& item, ShopSceneManager& manager, Vector2 position);
    // "Back Button" pinned at the top left of `parent`: one scene back with its click.
    static Button& backButton(SceneObject& parent, PlayerProfileData& profile);
};

} // namespace jp
