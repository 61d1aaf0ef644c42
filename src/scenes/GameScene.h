#pragma once

#include <functional>

namespace jp {

class Engine;
struct GameServices;

// The main scene, "GameScene": the title, the running game and the game-over screen.
// The builder lays out the world (camera, background and its drifting layers, jaws,
// the cat with its flames, visuals and magnet), the GameController object with its
// spawner and screen fitting, the fuel gauge, the HUD and the screens with their
// animators (below the controller), the kitten's cage, the game-over offer bars with
// the scene's shop manager, advert player and purchase popover, the music and the sound
// players, and the templates the behaviours copy. The level definitions, the cat roster,
// the shop's catalogue and the translations come from the services it is built with.
//
// Objects by name, for tests and tools: "Main Camera", "Background", "Parallax" (with
// its layers "background", "midground" and "foreground"), "GameController",
// "Jaws", "Top Jaw", "Bottom Jaw" (their pieces "Top Jaw Gum", "Top Jaw Teeth", ...),
// "Player", "Player Cat", "Body", "Mask", "Magnet", "Shield Visual", "Magnet Visual",
// "Warp Visual", "Fuel Gauge", "Gauge Fill", "Screens", "Main UI", "Title Screen",
// "Game Screen", "Game Over Screen", "Play Button", "Cat Select Button", "Shop Button",
// "Sound Button", "Back To Title Button", "Play Again Button", "Score Number",
// "Highscore Text", "Cat Face", "Cat Lives", "Title Stage", "HUD", "Coin Counter Count",
// "Gem Counter Count", "Inf Counter Count", "Cat Prison" (with "Cage Bars", "Trapped
// Kitten", "Kitten", "Paws" and its "Padlock"s), "Lives Left", "Offer Bars" (with
// "FreeCoins Bar", "AdDoubleCoins Bar", "ShopLink Bar", "SpecialOffer Bar", "ExtraLives
// Bar" and their "<type> Button"s), "Shop Popover", "Music", "Sound Effects",
// "Power Coin Sounds", "Tap Sounds", "Coin Sounds", "Keyboard", "Pause", "Pause Screen",
// "Resume Button", "Pause Sound Button", "Pause Title Button"; a button's focus
// highlight is its child "Focus". "Tap Prompt" (its card "Tap Prompt Card", shown from
// the start of a tutorial game until its first tap), "Bite Flash" (its "Bite Flash
// Wash"), "Low Fuel Warning" (on the gauge), "Quit Question" (with "Quit Text", "Quit Yes
// Button" and "Quit No Button"; made when Esc on the title first asks).
//
// Keys: Enter (or the pad's south button) presses the focused button of the title and
// the game-over screen, the main one at first; the arrows or the d-pad move the focus
// (on the game-over screen also over the offer bars' buttons); space, and a tap on no
// button, play from either screen; Esc goes back or, on the
// title, asks "Quit Jetpurr?" (see QuitQuestion); with the purchase popover up, Enter
// and Esc close it (see ScreenKeys). Esc, P or the pad's start pause a game (see PauseScreen); M mutes and unmutes (see
// MuteKey).
//
// Screens: the main UI animator (on "Screens") has the states "Title", "Game",
// "GameOver", "CatSelect", "CatSelect_popover-toshop" and "Shop", and the triggers
// "showTitle", "showGame", "showGameOver", "showCatSelect" and "showPopoverToShop". The
// HUD animator's states are "HudTitle", "HudGame" and "HudShop" on the triggers
// "toTitle", "toGame" and "toShop".
class GameScene {
public:
    static constexpr const char* sceneName = "GameScene";

    // Registers the scene by name with the current engine, built with `services`. `quit`
    // runs (inside a frame) when the player answers Yes to the title's quit question; it
    // may be empty.
    static void registerScene(const GameServices& services, std::function<void()> quit);

    // Builds the scene into the current scene (what the registered builder runs).
    static void build(const GameServices& services, const std::function<void()>& quit);

    // Ends a game still running in the engine's scene (paused or not) as a bite ends it,
    // without waiting for its animations: a life lost, the takings and the record kept.
    // For a run that stops during a game (the window closed, Esc, a signal to quit):
    // leaving is no way out of a loss. Nothing without a game running.
    static void endRunningGame(Engine& engine);
};

} // namespace jp
