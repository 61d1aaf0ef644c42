#pragma once

namespace jp {

struct GameServices;

// The cat-selection scene, "CatSelectScene": the roster on two stages that take turns,
// three parallax layers behind them, the information box with the cat's name, ability
// and price, the browse buttons (and swipes, and Left and Right), the purchase panel
// (gems for 9 lives, inf for unlimited lives, each asked first), the choose button with
// the cat's lives, the "not enough" popover with its way to the shop, the HUD in its
// shop layout, the back button (Esc and the pad's east button too, which close a popover
// first when one is up) and the ambience. It opens on the chosen cat.
//
// World: the camera shows 12 units of height; the stages stand at (0, 0.9) and wait 10
// units to either side. UI: reference pixels of the 1080 x 1920 canvas.
//
// Objects by name, for tests and tools: "Main Camera", "Cat Select", "Parallax",
// "Parallax Background", "Parallax Midground", "Parallax Foreground", "Stage A",
// "Stage B" (each with "Base", "Cat Picture", "Model", "Cat Body", "Cage", "Padlock"),
// "Cat Select UI", "Back Button", "Prev Button", "Next Button", "Info Box", "Cat Name",
// "Power Icon", "Power Text", "Panel Lives", "Choose Button", "Unlock Panel",
// "Gem Price Button", "Inf Price Button", "Popover", "Shop Popover", "Popover Gem",
// "Popover Inf", "To Shop Button", "Dismiss Button", "Buy Question", "Buy Popover",
// "Buy Panel", "Buy Text", "Buy Gem", "Buy Inf", "Buy Yes Button", "Buy No Button",
// "HUD", "Coin Counter Count", "Gem Counter Count", "Inf Counter Count", "Ambience",
// "Cat Select Sounds", "Tap Sounds", "Swipe Detector", "Keyboard".
class CatSelectScene {
public:
    static constexpr const char* sceneName = "CatSelectScene";

    // Registers the scene by name with the current engine, built with `services`.
    static void registerScene(const GameServices& services);
    // Builds the scene into the current scene (what the registered builder runs). The
    // cats come from the services' roster.
    static void build(const GameServices& services);
};

} // namespace jp
