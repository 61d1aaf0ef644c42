#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "platform/content/Translations.h"
#include "core/TutorialLinesDisplay.h"
#include "core/scoreNumberColors.h"
#include "platform/content/Translations.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"
#include "support/SceneFixture.h"
#include "profile/PlayerProfileData.h"

namespace jp::test {

// A small main scene around a real GameController: two jaws under one parent, a cat
// with its controller, animation states and shield visual, the main UI and HUD
// animators with the screens' trigger names, the score and HUD texts, sound players
// whose plays are recorded, and a guide-lines template. No spawner, no skin, no music:
// what they would do is skipped. An in-memory profile; the game's values are the
// fixture engine's, handed to every behaviour built here.
class GameControllerTestScene : public ::testing::Test, public SceneFixture {
public:
    // The cat's half-height for the touch test (normally from its art).
    static constexpr float catHalfHeight = 0.4f;

    void SetUp() override {
        AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { played.push_back(clip.name()); });
    }

    void TearDown() override {
        AudioDevice::setPlayObserver({});
    }


    // Builds the scene (its behaviours awake once it is complete); `adjust` may change
    // the controller's settings before it awakes.
    void build(const std::function<void(GameController&)>& adjust = {}) {
        Engine::CreationCall call(engine());
        SceneObject& root = object("GameController");
        controller = &root.addComponent<GameController>();
        controller->translations = &engine().owned<Translations>();
        controller->state = &state();
        controller->profile = &profile;

        SceneObject& jaws = object("Jaws", &root);
        topJaw = &object("TopJaw", &jaws);
        bottomJaw = &object("BottomJaw", &jaws);
        controller->topJaw = topJaw;
        controller->bottomJaw = bottomJaw;

        buildCat(root);
        buildScreens(root);
        buildSound(root);
        controller->tutDisplay = guideLinesTemplate();
        controller->collisionParticles = marker("Sparks");
        controller->DEBUG_spawnkey = marker("Key");
        controller->state->defaultCat = defaultCat;
        controller->state->currentCat = defaultCat;
        if (adjust) adjust(*controller);
    }

    // Builds the scene and runs its first frame: the controller starts on the title.
    void startScene(const std::function<void(GameController&)>& adjust = {}) {
        build(adjust);
        step(1);
    }

    // A returning player: the tutorial is done. Call before build().
    void completeTutorial() { store->setString("tutorialCompleted", "true"); }

    // The play button: the game screen and a fresh game, as a player starts one.
    void play() { controller->onPlayButtonPressed(); }

    int timesPlayed(const std::string& clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }

    std::vector<TutorialLinesDisplay*> guideLines() { return engine().scene().findComponents<TutorialLinesDisplay>(); }

    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    std::vector<std::string> played;
    std::shared_ptr<CatEntry> defaultCat = makeCat("ginger", true);

    GameController* controller = nullptr;
    SceneObject* topJaw = nullptr;
    SceneObject* bottomJaw = nullptr;
    PlayerCatController* cat = nullptr;
    bubbleShield* shield = nullptr;
    Animator* catAnimator = nullptr;
    Animator* ui = nullptr;
    Animator* hud = nullptr;
    Text* scoreText = nullptr;
    Text* highScore = nullptr;
    Text* coinsText = nullptr;
    Text* gemsText = nullptr;
    Text* infText = nullptr;

    static std::shared_ptr<CatEntry> makeCat(std::string id, bool infinite, int lives = 0) {
        auto entry = std::make_shared<CatEntry>();
        entry->catId = id;
        entry->catName = id;
        entry->objectName = id;
        entry->isInfinite = infinite;
        entry->livesLeft = lives;
        return entry;
    }

    // A template of one empty object, to see where something was spawned.
    static Template marker(std::string name) {
        return [name](SceneObject* parent) -> SceneObject& { return SceneObject::create(name, parent); };
    }

private:
    static std::shared_ptr<AnimationClip> still(const std::string& name) {
        return std::make_shared<AnimationClip>(name, 0.1f);
    }

    void buildCat(SceneObject& root) {
        SceneObject& body = object("Cat", &root);
        cat = &body.addComponent<PlayerCatController>();
        cat->coinFuel = 0.075f; // the shipped content's
        cat->state = &state();
        catAnimator = &body.addComponent<Animator>();
        for (const char* state : {"fly-down", "fly-up", "hit-jaw"}) catAnimator->addState(state, still(state));
        catAnimator->addAnyStateTransition("hit-jaw", "gameOver");
        cat->playerAnimator = catAnimator;
        SceneObject& bubble = object("Shield", &body);
        bubble.addComponent<SpriteRenderer>();
        shield = &bubble.addComponent<bubbleShield>();
        shield->state = &state();
        cat->shieldVis = shield;
        controller->player = cat;
        controller->state->playerCollisionOffset = catHalfHeight;
    }

    void buildScreens(SceneObject& root) {
        SceneObject& canvas = object("UI", &root);
        ui = &canvas.addComponent<Animator>();
        const std::pair<const char*, const char*> screens[] = {
            {"Title", "showTitle"},
            {"Game", "showGame"},
            {"GameOver", "showGameOver"},
            {"CatSelect", "showCatSelect"},
            {"CatSelect_popover-toshop", "showPopoverToShop"},
        };
        for (const auto& [state, trigger] : screens) {
            ui->addState(state, still(state));
            ui->addAnyStateTransition(state, trigger);
        }
        ui->addState("Shop", still("Shop"));
        highScore = &object("HighScore", &canvas).addComponent<Text>();
        SceneObject& number = object("Score", &canvas);
        scoreText = &number.addComponent<Text>();
        auto& colours = number.addComponent<scoreNumberColors>();
        colours.alphaColour = Colour(1, 1, 1, 0.2f);
        colours.numberColour = Colour(1, 0.8f, 0, 1);
        controller->UIAnimator = ui;
        controller->highScoreText = highScore;
        controller->scoreFlashSpeed = 0.1f;

        SceneObject& bar = object("HUD", &root);
        hud = &bar.addComponent<Animator>();
        for (const auto& [state, trigger] : {std::pair{"HudTitle", "toTitle"}, {"HudGame", "toGame"}, {"HudShop", "toShop"}}) {
            hud->addState(state, still(state));
            hud->addAnyStateTransition(state, trigger);
        }
        coinsText = &object("Coins", &bar).addComponent<Text>();
        gemsText = &object("Gems", &bar).addComponent<Text>();
        infText = &object("Inf", &bar).addComponent<Text>();
        controller->mainHUD = &bar;
    }

    void buildSound(SceneObject& root) {
        SceneObject& effects = object("OneShots", &root);
        auto& player = effects.addComponent<oneshotAudio>();
        player.profile = &profile;
        player.oneshotAudioSource = &effects.addComponent<AudioSource>();
        for (const char* name : {"qz_sfx_game_shieldBurst", "qz_sfx_game_openJaws", "qz_sfx_title_play_press",
                                 "qz_sfx_cats_selectDOG", "qz_sfx_game_gameoverCAT", "qz_sfx_game_gameoverDOG",
                                 "qz_sfx_title_catselect_press", "qz_sfx_title_uiLoad_fast"}) {
            player.oneshotClips.push_back(clip(name));
        }
        controller->oneShot = &player;

        SceneObject& taps = object("Taps", &root);
        auto& tapPlayer = taps.addComponent<roundRobinAudio>();
        tapPlayer.profile = &profile;
        tapPlayer.targetSource = &taps.addComponent<AudioSource>();
        tapPlayer.clips = {clip("tap")};
        controller->roundRobin = &tapPlayer;
    }

    static std::shared_ptr<AudioClip> clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, 1, std::vector<int16_t>(441, 0));
    }

    // Guide lines as the real template builds them: a vertical line of a set width and a
    // horizontal line under a scaled object.
    Template guideLinesTemplate() {
        return [values = &state()](SceneObject* parent) -> SceneObject& {
            SceneObject& root = SceneObject::create("TutorialLines", parent);
            auto& lines = root.addComponent<TutorialLinesDisplay>();
            lines.state = values;
            SceneObject& across = SceneObject::create("Horizontal", &root);
            across.transform().setLocalScale(Vector3(3.0f, 0.1f, 1.0f));
            auto& acrossSprite = across.addComponent<SpriteRenderer>();
            acrossSprite.setSize(Vector2(1.0f, 1.0f));
            SceneObject& down = SceneObject::create("Vertical", &root);
            auto& downSprite = down.addComponent<SpriteRenderer>();
            downSprite.setSize(Vector2(0.05f, 1.0f));
            lines.horizontalTransform = &across;
            lines.horizontalSprite = &acrossSprite;
            lines.verticalSprite = &downSprite;
            return root;
        };
    }
};

} // namespace jp::test
