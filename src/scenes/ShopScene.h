#pragma once

namespace jp {

struct GameServices;

// The shop, "ShopScene": the sky of the main scene, the HUD in its shop layout, a
// header with the back button (to the cat selection) and the title, the list of the
// stocked offers of ShopCatalogue (one ShopItemRef each, stacked, dragged when taller
// than the screen), and the purchase popover. Offers paid with an advert play through
// the services' advert service.
//
// Objects by name, for tests and tools: "Main Camera", "Background", "HUD",
// "Coin Counter Count", "Gem Counter Count", "Inf Counter Count", "Shop UI",
// "Shop Header", "Back Button", "Shop Title", "Offer List Viewport", "Offer List",
// "Offer <assetName>" (each display) with its "Buy <assetName>" button, "Shop Manager"
// (ShopSceneManager and AdPlayer), "Shop Popover" with "Popover Panel",
// "Popover Picture", "Popover Text", "Popover Quantity", "Popover Close Button",
// "Keyboard".
//
// Keys: Esc closes the popover when it is up, else presses the back button; Up and Down
// scroll the list.
class ShopScene {
public:
    static constexpr const char* sceneName = "ShopScene";

    // Registers the scene by name with the current engine, built with `services`.
    static void registerScene(const GameServices& services);
    // Builds the scene into the current scene (what the registered builder runs).
    static void build(const GameServices& services);
};

} // namespace jp
