#pragma once

#include <memory>
#include <string>

#include "platform/base/Colour.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/base/Ref.h"
#include "platform/engine/Template.h"
#include "platform/base/Vector2.h"

namespace jp {

class Animator;
class AboutScreen;
class BestGamesScreen;
class AudioSource;
class Button;
class FuelMeter;
class GameController;
class GameState;
struct GameServices;
class GameOverBarAnimatorFunctions;
class GameOverSummary;
class Hud;
class JawScrollNew;
class MusicManager;
class PauseScreen;
class PlayerProfileData;
class PlayerCatController;
class QuitQuestion;
class SettingsScreen;
class ReuseCatAnimation;
class SceneObject;
class oneshotAudio;
class roundRobinAudio;
class TurnCoinsIntoGemsBar;
class ShopSceneManager;
class soundButton;

// The pieces GameScene::build puts together, one function per group of objects, each
// returning what the rest of the build wires. Everything returned is transient: valid
// inside the build call only (the wiring turns it into Refs).
//
// World layout: the camera shows 12 units of height (size 6) centred on the origin; the
// jaws' biting edges start at +-4 and each jaw object stands 1.45 beyond its edge. UI
// layout: reference pixels of the 1080 x 1920 canvas.
class GameSceneBuilder {
public:
    struct Controller {
        SceneObject& object;
        GameController& game;
    };
    struct Jaws {
        SceneObject& top;
        SceneObject& bottom;
        JawScrollNew& topScroll;
        JawScrollNew& bottomScroll;
    };
    struct Sounds {
        MusicManager& music;
        oneshotAudio& effects;    // the controller's one-shots
        oneshotAudio& powerCoins; // the cat's power-coin sounds, on a source of their own
        roundRobinAudio& taps;
        roundRobinAudio& coins;
    };
    struct Player {
        PlayerCatController& cat;
        ReuseCatAnimation& animation;
        FuelMeter& fuel;
        SceneObject& jetpackFlame;
        AudioSource& jetpackSound;
    };
    // What the game-over screen's clip calls as it comes in, kept beyond the build (the
    // settings cut the screens' clips again).
    struct GameOverEvents {
        Ref<GameOverBarAnimatorFunctions> events;
        Ref<TurnCoinsIntoGemsBar> coinsIntoGems;
    };

    struct Screens {
        Animator& ui;
        ShopSceneManager& sales; // the game-over bars' purchase handling; its hud is unset
        Button& popoverClose;    // its popover's OK
        Button& play;
        Button& catSelect;
        Button& shop;
        Button& sound;
        soundButton& soundSwitch;
        Button& settings;  // the title's gear
        Button& bestGames; // the title's trophy
        Button& playAgain;
        Button& backToTitle;
        GameOverEvents gameOver;
    };
    // What the game-over screen's animation calls when it comes in, and the bars'
    // purchase handling.
    struct Offers {
        GameOverBarAnimatorFunctions& events;
        TurnCoinsIntoGemsBar& coinsIntoGems;
        ShopSceneManager& shop;
        Button& popoverClose; // the purchase popover's OK
    };

    struct Settings {
        SettingsScreen& screen;
        soundButton& soundSwitch;
        Button& sound;
        Button& musicDown;
        Button& musicUp;
        Button& effectsDown;
        Button& effectsUp;
        Button& fullscreen;
        Button& reducedMotion;
        Button& reset;
        Button& done;
        Button& confirmReset;
        Button& cancelReset;
    };

    struct Pause {
        PauseScreen& screen;
        Button& resume;
        Button& sound;
        soundButton& soundSwitch;
        Button& backToTitle;
    };

    // What a one-off world burst looks like; see burst().
    struct BurstLook {
        std::string spritePath; // "" draws plain squares
        Colour colour = Colour::white();
        Colour endColour = Colour::white();
        int count = 12;
        ParticleSystem::Range speed{1.0f, 3.0f};
        ParticleSystem::Range lifetime{0.4f, 0.8f};
        ParticleSystem::Range size{0.15f, 0.3f};
        float angle = 90.0f; // degrees, 0 along x
        float arc = 360.0f;
        float radius = 0.0f;
        Vector2 gravity{};
        int sortingOrder = 40;
    };

    // --- World (GameSceneWorld.cpp) ---------------------------------------------------
    static SceneObject& camera();
    static void background(float worldWidth);
    // "Parallax": the three drifting layers "background", "midground" and "foreground"
    // in front of the sky and behind the jaws. Build it after the controller.
    static void parallax(GameState& state);
    // The GameController object with ResolutionCompensation and CoinPatternSpawner, the
    // spawner on the services' levels, both handed `state` (the engine's, which outlives
    // the scene).
    static Controller controller(SceneObject& camera, const GameServices& services, GameState& state);
    // The two jaws under a "Jaws" parent below `parent`: tagged "jaw" trigger boxes,
    // gum and teeth pieces with their looks, the teeth scrolling.
    static Jaws jaws(SceneObject& parent, float worldWidth, GameState& state);

    // --- The cat and its gauge (GameScenePlayer.cpp) -------------------------------------
    // Below the controller's object, under a "Player" group that carries the interface
    // colour for both the gauge and the exhaust.
    static Player player(const Controller& controller, const Jaws& jaws, const Sounds& sounds,
                         const GameServices& services);

    // --- Screens and HUD (GameSceneUi.cpp, GameSceneHud.cpp) ------------------------------
    // The screens' animator with the main UI canvas, the game-over offers and the title's
    // big cat (of the services' roster); sets the controller's screen references.
    static Screens screens(GameController& game, const GameServices& services);
    // The HUD canvas with its counters, bursts and animator; sets the controller's mainHUD.
    static void hud(SceneObject& camera, const Controller& controller);
    // The first game's "Tap to fly" card beside the cat (GameScenePrompt.cpp). Built
    // last: its TapPrompt must update after everything that starts a game or takes a tap.
    static void tapPrompt(GameController& game);
    // The next tap's mark of a tutorial game on the prompt's canvas `layer` (NextTapMark).
    static void nextTapMark(SceneObject& layer, GameController& game);
    // The pause screen on a canvas of its own over everything ("Pause", GameScenePause.cpp),
    // hidden; its buttons are bound by the caller.
    static Pause pauseScreen(PlayerProfileData& profile);
    // The settings screen on a canvas of its own over the title ("Settings",
    // GameSceneSettings.cpp), hidden, with its reset confirmation; its buttons are bound
    // by the caller.
    static Settings settingsScreen(const GameServices& services);
    // The settings' About button and the about screen behind it, for `settings`: made
    // when the settings first open, so that a session that never opens them has neither
    // (GameSceneSettings.cpp).
    static void settingsAbout(SettingsScreen& settings);
    // The settings' language row, for `settings`: made when the settings first open, as
    // About is (GameSceneSettings.cpp).
    static void settingsLanguage(SettingsScreen& settings);
    // The about screen for `about`, on canvases of its own over the settings, hidden
    // (GameSceneAbout.cpp).
    static void aboutScreen(AboutScreen& about);
    // "Quit Jetpurr?" with Yes and No for `question`, hidden (GameSceneQuit.cpp).
    static void quitQuestion(QuitQuestion& question);
    // The game-over panel's summary row ("Game Summary" with "Game Score", "Game Coins
    // Count", "Game Gems Count") and the hidden "New Best Banner" with its burst, on the
    // panel that carries `summary` (GameSceneSummary.cpp).
    static void gameOverSummary(GameOverSummary& summary);
    // The table of best games for `table` ("Best Games" with "Best Games Panel", "Best
    // Game <n> Score/Cat/Date", "Best Games Empty", "Best Games Close Button"), hidden
    // (GameSceneBestGames.cpp).
    static void bestGamesScreen(BestGamesScreen& table);

    // --- Game-over offers (GameSceneOffers.cpp) -------------------------------------------
    // The five offer bars of the game-over screen below `screens` ("Offer Bars" with
    // "FreeCoins Bar", "AdDoubleCoins Bar", "ShopLink Bar", "SpecialOffer Bar",
    // "ExtraLives Bar" and their "<type> Button"s) and their manager, the scene's shop
    // manager and advert player on the bars' parent, the purchase popover, the "Lives
    // Left" text on the panel and the animation functions on `screens`; hands the
    // controller its resetGameOverBars and advertOpen. Build it before the screens'
    // animator, which hides the game-over screen when it awakes: the bars must awake with
    // the scene.
    static Offers offers(SceneObject& screens, GameController& game, const GameServices& services);

    // --- The cage (GameSceneCage.cpp) ------------------------------------------------------
    // "Cat Prison" below the screens (shown during a game): the cage with its bars, the
    // trapped kitten ("Trapped Kitten" with "Kitten" and "Paws"), the padlock template
    // and layouts, and the wiring that opens a padlock at each level-up.
    static void cage(SceneObject& screens, GameController& game, oneshotAudio& sounds);

    // --- Animation clips (GameSceneAnimations.cpp) ----------------------------------------
    // The screens' states, cut gently with reduced motion stored (see setScreenMotion);
    // the game-over screen chooses its offer bars as it comes in.
    static void addScreenStates(Animator& ui, const Offers& offers, bool gently);
    // The same states cut again: `gently`, the screens fade in where they stand instead
    // of sliding in (reduced motion), else they slide.
    static void setScreenMotion(Animator& ui, bool gently, const GameOverEvents& gameOver);
    static void addHudStates(Animator& hud);
    // "fly-up", "fly-down" (driving the frame animation), "hit-jaw" and "fallen"; the
    // trigger "gameOver" leads to "hit-jaw".
    static void addCatStates(Animator& cat, ReuseCatAnimation& frames);

    // --- Sound (GameSceneAudio.cpp) -------------------------------------------------------
    static Sounds sounds(PlayerProfileData& profile);

    // --- Templates and effects (GameSceneEffects.cpp) -------------------------------------
    // A template of a world particle burst that removes itself once played out.
    static Template burst(std::string name, const BurstLook& look);
    // The controller's and the cat's templates: collision particles, broken teeth, the
    // rocket, the development key, the tutorial's guide lines, speed and slow bursts.
    static void templates(GameController& game, PlayerCatController& cat);
    // The feel of a game (GameSceneFeel.cpp): the camera's shake and the flash of a bite
    // with its teeth chips, carried by the controller's collision burst; the low-fuel
    // beep on the gauge. After templates() and the controller's wiring.
    static void feel(SceneObject& camera, GameController& game);
    // The grey puff the empty tank coughs onto the gauge (a widget, removing itself).
    static Template noFuelPuff();
};

} // namespace jp
