/*
 * Puts the main scene together and ends a game that is still running when the program stops. The
 * build first has the builder make every part, then connects them: references into the controller,
 * click listeners on the buttons, and the keys with their focus order. Listeners hold a Ref and
 * test it at the click, so one whose target is gone does nothing. The game state belongs to the
 * engine and not to the scene, so the controller, the screens and the ending of a running game all
 * work on one object.
 */
#include "scenes/GameScene.h"

#include "audio/MusicManager.h"
#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "audio/soundButton.h"
#include "roster/CatRoster.h"
#include "cats/ReuseCatAnimation.h"
#include "core/GameController.h"
#include "core/Hud.h"
#include "easing/Easing.h"
#include "platform/animation/Animator.h"
#include "platform/base/Assert.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/base/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "menus/BestGamesScreen.h"
#include "scenes/GameSceneBuilder.h"
#include "menus/MuteKey.h"
#include "menus/PauseScreen.h"
#include "menus/QuitQuestion.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "menus/ScreenKeys.h"
#include "menus/SettingsScreen.h"
#include "shop/GameOverBar.h"
#include "shop/GameOverBarAnimatorFunctions.h"
#include "shop/GameOverBarsManager.h"
#include "shop/ShopSceneManager.h"
#include "state/GameState.h"

namespace jp {

namespace {

using Builder = GameSceneBuilder;

// Wide enough for the widest game area the window allows (3:4 gives 9 units).
constexpr float worldWidth = 9.6f;
// Each count lies well above the peak noted in build(): 64 eases for 39, 128 routines for under
// 64, and 16 small frames for fewer than 8 of a size. Effects that add many more at once call for
// higher counts, or play outgrows the room made ahead.
constexpr int playEasesAtOnce = 64;
constexpr size_t playRoutinesAtOnce = 128;
constexpr int smallRoutinesAtOnce = 16;
constexpr size_t smallRoutineFrame = 192;

// The controller's references to the rest of the scene.
void wireController(GameController& game, const GameServices& services, const Builder::Jaws& jaws,
                    const Builder::Sounds& sounds, const Builder::Player& player) {
    // Runs once the parts exist, and needs `game.state` set already, since it writes the cats
    // through it.
    const auto& roster = services.roster;
    JP_ASSERT(roster.defaultCat(), "GameScene: the cat roster has no default cat; load the content first");
    game.state->defaultCat = roster.defaultCat();
    // The address is kept and not a copy, so the translations have to live as long as the
    // controller uses them.
    game.translations = &services.translations;
    // The home display picks the stored cat when it awakes; until then, the default.
    game.state->currentCat = game.state->defaultCat;
    game.topJaw = jaws.top;
    game.bottomJaw = jaws.bottom;
    game.player = player.cat;
    game.fuelMeter = player.fuel;
    game.reuseCatAnimation = player.animation;
    game.jetpackParticleTransform = player.jetpackFlame;
    game.jetpackSound = player.jetpackSound;
    game.roundRobin = sounds.taps;
    game.oneShot = sounds.effects;
    game.musicManager = sounds.music;
}

// Makes the title's and the game-over screen's buttons call the controller.
void bindButtons(GameController& controller, const Builder::Screens& screens, MusicManager& musicManager) {
    const Ref<GameController> game(controller);
    screens.play.onClick().add([game] {
        if (game) game->onPlayButtonPressed();
    });
    // The same handler as the title's play button, so a change to starting a game reaches both
    // screens.
    screens.playAgain.onClick().add([game] {
        if (game) game->onPlayButtonPressed();
    });
    screens.catSelect.onClick().add([game] {
        if (game) game->onCatSelectButtonPressed();
    });
    screens.shop.onClick().add([game] {
        if (game) game->onGoToShopButtonPressed();
    });
    screens.backToTitle.onClick().add([game] {
        if (game) game->onBackToTitleButtonPressed();
    });
    // The switch first, so that the music follows the state it has just stored.
    const Ref<soundButton> toggle(screens.soundSwitch);
    const Ref<MusicManager> music(musicManager);
    screens.sound.onClick().add([toggle] {
        if (toggle) toggle->toggleAudioState();
    });
    // The first two listeners on this button switch the state and the music. bindPause() and
    // bindSettings() add more to it that only redraw their own switches, and these have to come
    // after the toggle.
    screens.sound.onClick().add([music] {
        if (music) music->audioToggleButtonResponse();
    });
}

// The pause screen's buttons. Its sound button and the title's show one stored state:
// each, and M, refreshes the other.
void bindPause(GameController& controller, const Builder::Pause& pause, const Builder::Screens& screens,
               MusicManager& musicManager, oneshotAudio& effects) {
    // The pause screen gets its references here too: the controller, the game state and the
    // effects player.
    const Ref<PauseScreen> screen(pause.screen);
    pause.screen.gameController = controller;
    pause.screen.state = controller.state;
    pause.screen.sounds = effects;
    pause.resume.onClick().add([screen] {
        if (screen) screen->resume();
    });
    pause.backToTitle.onClick().add([screen] {
        if (screen) screen->backToTitle();
    });
    const Ref<soundButton> pauseSwitch(pause.soundSwitch);
    const Ref<soundButton> titleSwitch(screens.soundSwitch);
    const Ref<MusicManager> music(musicManager);
    // One click toggles the stored state once, through the pause screen's own switch; the title's
    // switch only redraws from it. Toggling both would flip the state twice and leave it as it
    // was.
    pause.sound.onClick().add([pauseSwitch, titleSwitch, music] {
        if (pauseSwitch) pauseSwitch->toggleAudioState();
        if (titleSwitch) titleSwitch->setImage();
        if (music) music->audioToggleButtonResponse();
    });
    // The other direction: the title's button has already toggled the state, so the pause switch
    // just redraws.
    screens.sound.onClick().add([pauseSwitch] {
        if (pauseSwitch) pauseSwitch->setImage();
    });
}

// A click on `button` calls `action` on the settings screen while it exists.
template <class Action>
void onClick(Button& button, const Ref<SettingsScreen>& settings, Action action) {
    // The action is copied into the listener, as the caller's lambda is gone by the time of a
    // click. The pointer is fetched afresh at each click and is null once the screen no longer
    // exists.
    button.onClick().add([settings, action] {
        if (SettingsScreen* s = settings.get()) action(*s);
    });
}

// The gear opens the settings; their sound switch and the other two show one stored
// state, and reduced motion recuts the screens' clips at once.
void bindSettings(const Builder::Settings& settings, const Builder::Screens& screens, const Builder::Pause& pause,
                  MusicManager& musicManager) {
    const Ref<SettingsScreen> screen(settings.screen);
    settings.screen.musicManager = musicManager;
    const Ref<soundButton> titleSwitch(screens.soundSwitch);
    const Ref<soundButton> pauseSwitch(pause.soundSwitch);
    const Ref<soundButton> settingsSwitch(settings.soundSwitch);
    // Redraws the two switches outside the settings after a change made inside them. It only reads
    // the stored state, so it can run any number of times without flipping it.
    settings.screen.soundSwitched = [titleSwitch, pauseSwitch] {
        if (titleSwitch) titleSwitch->setImage();
        if (pauseSwitch) pauseSwitch->setImage();
    };
    screens.sound.onClick().add([settingsSwitch] {
        if (settingsSwitch) settingsSwitch->setImage();
    });
    const Ref<Animator> ui(screens.ui);
    // The game-over parts are captured by value because `screens` is a local of build() and is
    // gone when the player changes the setting. The animator is tested first, as the clips are
    // recut on it.
    settings.screen.reducedMotionChanged = [ui, gameOver = screens.gameOver](bool reduced) {
        if (ui) Builder::setScreenMotion(*ui, reduced, gameOver);
    };
    onClick(screens.settings, screen, [](SettingsScreen& s) { s.open(); });
    onClick(settings.sound, screen, [](SettingsScreen& s) { s.toggleSound(); });
    // One signed step serves both directions: the down buttons pass it negated, so a step down and
    // a step up are equally large.
    onClick(settings.musicDown, screen, [](SettingsScreen& s) { s.changeMusic(-SettingsScreen::volumeStep); });
    onClick(settings.musicUp, screen, [](SettingsScreen& s) { s.changeMusic(SettingsScreen::volumeStep); });
    onClick(settings.effectsDown, screen, [](SettingsScreen& s) { s.changeEffects(-SettingsScreen::volumeStep); });
    onClick(settings.effectsUp, screen, [](SettingsScreen& s) { s.changeEffects(SettingsScreen::volumeStep); });
    onClick(settings.fullscreen, screen, [](SettingsScreen& s) { s.toggleFullscreen(); });
    onClick(settings.reducedMotion, screen, [](SettingsScreen& s) { s.toggleReducedMotion(); });
    // Resetting takes two presses: this one only asks, and progress is cleared by the confirm
    // button below, while cancel withdraws the question.
    onClick(settings.reset, screen, [](SettingsScreen& s) { s.askReset(); });
    onClick(settings.done, screen, [](SettingsScreen& s) { s.close(); });
    onClick(settings.confirmReset, screen, [](SettingsScreen& s) { s.resetProgress(); });
    onClick(settings.cancelReset, screen, [](SettingsScreen& s) { s.cancelReset(); });
}

// One object holds the key handling, the quit question, the table of best games and the mute key.
// It is set up last among the screens' users because it refers to the buttons, the settings and
// the offer bars, which all have to exist by then.
void keyboard(GameController& game, const GameServices& services, const Builder::Screens& screens,
              const Builder::Settings& settings, const std::function<void()>& quit) {
    SceneObject& object = SceneObject::create("Keyboard");
    ScreenKeys& keys = object.addComponent<ScreenKeys>();
    keys.screens = screens.ui;
    keys.gameController = game;
    keys.state = game.state;
    keys.backToTitleButton = screens.backToTitle;
    keys.playButton = screens.play;
    keys.playAgainButton = screens.playAgain;
    keys.settings = settings.screen;
    keys.popover = screens.sales.shopPopover;
    keys.popoverClose = screens.popoverClose;
    QuitQuestion& question = object.addComponent<QuitQuestion>();
    question.quit = quit;
    // The function itself is handed over, not its result, so the question's widgets are made when
    // they are needed and not with the scene.
    question.makeWidgets = GameSceneBuilder::quitQuestion;
    keys.quitQuestion = question;
    BestGamesScreen& table = object.addComponent<BestGamesScreen>();
    table.makeWidgets = GameSceneBuilder::bestGamesScreen;
    // The table keeps pointers to the roster, the profile and the translations, so these have to
    // outlive the scene.
    table.roster = &services.roster;
    table.profile = &services.profile;
    table.translations = &services.translations;
    keys.bestGames = table;
    const Ref<BestGamesScreen> tableRef(table);
    screens.bestGames.onClick().add([tableRef] {
        if (tableRef) tableRef->open();
    });
    // The order of these calls is the order in which the focus moves, with the play button first
    // as the one that Enter presses at the start. Each button gets its highlight as it is added.
    keys.titleFocus.add(screens.play, SceneWidgets::focusRing(screens.play));
    keys.titleFocus.add(screens.catSelect, SceneWidgets::focusRing(screens.catSelect));
    keys.titleFocus.add(screens.shop, SceneWidgets::focusRing(screens.shop));
    // The trophy before the round buttons that were there first.
    keys.titleFocus.add(screens.bestGames, SceneWidgets::focusRing(screens.bestGames, true));
    keys.titleFocus.add(screens.sound, SceneWidgets::focusRing(screens.sound, true));
    keys.titleFocus.add(screens.settings, SceneWidgets::focusRing(screens.settings, true));
    keys.gameOverFocus.add(screens.playAgain, SceneWidgets::focusRing(screens.playAgain));
    keys.gameOverFocus.add(screens.backToTitle, SceneWidgets::focusRing(screens.backToTitle));
    // Then the offer bars' buttons from the top down (the bars first in priority stack
    // lowest); those of bars not chosen wait out of view and take no focus.
    const auto& bars = screens.gameOver.events->gameOverBarsManager->gameOverBars;
    // The list runs from the lowest bar up, so it is walked backwards: of three bars, 2 is added
    // first, then 1, then 0. A bar without a button is passed over.
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        if (Button* button = (*bar)->button.get()) keys.gameOverFocus.add(*button, SceneWidgets::focusRing(*button));
    }
    MuteKey& mute = object.addComponent<MuteKey>();
    mute.soundButton = screens.sound;
    mute.profile = &services.profile;
}

} // namespace

void GameScene::endRunningGame(Engine& engine) {
    // A reference and not a copy, so the test inside the loop sees what an earlier GameOver() did
    // to the state, and a game already ended is not ended again by another controller.
    const GameState& state = engine.owned<GameState>();
    if (!state.gameOn) return;
    for (GameController* game : engine.scene().findComponents<GameController>(true)) {
        // Before its start the controller has no game, whatever gameOn says (true at
        // program start).
        if (game->started() && state.gameOn) game->GameOver();
    }
}

void GameScene::registerScene(const GameServices& services, std::function<void()> quit) {
    // The builder runs later than this call, and again whenever the scene is loaded, so it owns
    // its copy of the services and the quit function; references to the arguments would dangle.
    SceneManager::registerScene(sceneName, [services, quit = std::move(quit)] { build(services, quit); });
}

void GameScene::build(const GameServices& services, const std::function<void()>& quit) {
    // Play runs many eases at once (jaws, flashes, pickups, the game-over panel): up to
    // 39 in 200,000 frames of bot play. Room for them is made now, not in a frame.
    Easing::ReserveRoutines(playEasesAtOnce);
    // And under 64 routines at all, the small ones (power timers, delayed calls and
    // bursts) fewer than 8 of a size.
    Engine::current().routines().reserve(playRoutinesAtOnce);
    Routine::reserveFrames(smallRoutinesAtOnce, smallRoutineFrame);
    // Owned by the engine, so it is there before the scene's objects and is the same one that
    // endRunningGame() reads.
    GameState& state = Engine::current().owned<GameState>();
    SceneObject& camera = Builder::camera();
    Builder::background(worldWidth);
    // The controller comes before the jaws, the player, the screens and the HUD, which are all
    // built from it.
    const Builder::Controller controller = Builder::controller(camera, services, state);
    const Builder::Jaws jaws = Builder::jaws(controller.object, worldWidth, state);
    Builder::parallax(state);
    const Builder::Sounds sounds = Builder::sounds(services.profile);
    // Takes the jaws and the sounds, so both are made before it.
    const Builder::Player player = Builder::player(controller, jaws, sounds, services);
    const Builder::Screens screens = Builder::screens(controller.game, services);
    Builder::cage(screens.ui.sceneObject(), controller.game, sounds.effects);
    Builder::hud(camera, controller);
    // Reads the controller's `mainHUD`, so it has to stay after the HUD is built.
    screens.sales.hud = controller.game.mainHUD->getComponent<Hud>();
    Builder::templates(controller.game, player.cat);

    // Both screens are made before any binding, since the three sound switches refer to each
    // other.
    const Builder::Pause pause = Builder::pauseScreen(services.profile);
    const Builder::Settings settings = Builder::settingsScreen(services);

    wireController(controller.game, services, jaws, sounds, player);
    Builder::feel(camera, controller.game);
    // The order of the three bindings matters for the title's sound button: the listener that
    // toggles the state is added here, and those that redraw the pause and settings switches
    // follow. Turned round, these switches would redraw from the old state and show the opposite
    // of what is stored.
    bindButtons(controller.game, screens, sounds.music);
    bindPause(controller.game, pause, screens, sounds.music, sounds.effects);
    bindSettings(settings, screens, pause, sounds.music);
    keyboard(controller.game, services, screens, settings, quit);
    Builder::tapPrompt(controller.game);
}

} // namespace jp
