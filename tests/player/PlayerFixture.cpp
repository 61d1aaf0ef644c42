/*
 * Builds a small but complete game scene for the player tests and gives them helpers to act on it.
 * SetUp creates the controller, jaws, gauge, sounds and cat below one root object and wires them
 * by hand, with the engine's single game state shared by pointer among them. Parts are made before
 * the parts that refer to them, and links that point back are set once both ends exist. Tests then
 * place pickups, step frames and read the recorded sounds and effect counts. TearDown detaches the
 * sound observer, which refers to the fixture.
 */
#include "player/PlayerFixture.h"

#include <cmath>

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "player/ColourDisplayControl.h"
#include "platform/content/Translations.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Translations.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/drawing/SpriteRenderer.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"

namespace jp::test {

namespace {

// The values a per-game reset leaves, on top of a fresh engine's.
void resetToGameStart(GameState& state) {
    state.topCollider = 4.0f;
    state.topColliderTarget = 5.0f;
    state.bottomCollider = -4.0f;
    state.bottomColliderTarget = -1.0f;
    state.playerPositionX = -1.5f;
    state.gameXSpeed = GameController::START_gameXSpeed;
    state.keysNeededToLevelUp = 2;
}

// A single zero sample is enough: the tests tell clips apart by name and need no sound file.
std::shared_ptr<AudioClip> silentClip(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), 1, std::vector<int16_t>{0});
}

// Stands in for an effect's template and counts how often it is used. The counter is held by
// reference and the name by pointer, so both must outlive the returned function; the fixture's
// members and string literals do.
Template effect(const char* name, int& copies) {
    return [name, &copies](SceneObject* parent) -> SceneObject& {
        ++copies;
        return SceneObject::create(name, parent);
    };
}

// The component's sprite is not set here, although tests read it after a step: it has to find the
// renderer on its own object.
bubbleShield& visual(const char* name, SceneObject& parent, GameState& state) {
    SceneObject& o = SceneObject::create(name, &parent);
    o.addComponent<SpriteRenderer>();
    bubbleShield& shown = o.addComponent<bubbleShield>();
    shown.state = &state;
    return shown;
}

JawScrollNew& jaw(const char* name, SceneObject& parent, float y, GameState& state) {
    SceneObject& o = SceneObject::create(name, &parent);
    o.transform().setPosition({0.0f, y, 0.0f});
    auto& strip = o.addComponent<SpriteRenderer>();
    strip.setSize({4.0f, 1.0f});
    auto& scroll = o.addComponent<JawScrollNew>();
    scroll.state = &state;
    scroll.sprr = &strip;
    scroll.tr = &o;
    return scroll;
}

} // namespace

void PlayerFixture::SetUp() {
    // Done before any component exists, so none of them can start from other values.
    resetToGameStart(state());
    store->setInt("audioState", 1);
    // Notes the name of each clip played, which timesPlayed counts later. The observer is
    // registered on the device class, not on this fixture, and it captures this.
    AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { played.push_back(clip.name()); });

    // The fixture and the game state share this one entry, so a test that changes its lives, name
    // or power changes what the game sees.
    currentCat = std::make_shared<CatEntry>();
    currentCat->catName = "Ginger";
    currentCat->catId = "ginger";
    currentCat->livesLeft = 3;

    // Named so that it lasts to the end of SetUp and spans all the creation below; an unnamed
    // temporary would end with its own statement.
    Engine::CreationCall building(engine());
    SceneObject& root = object("Game");
    game = &root.addComponent<GameController>();
    game->translations = &engine().owned<Translations>();
    game->state = &state();
    game->profile = &profile;
    // The tests move the game's values by hand: no frame step of the controller.
    game->setEnabled(false);
    game->state->currentCat = currentCat;
    game->state->defaultCat = currentCat;

    SceneObject& jaws = object("Jaws", &root);
    topStrip = &jaw("TopJaw", jaws, 5.45f, state());
    bottomStrip = &jaw("BottomJaw", jaws, -5.45f, state());
    game->topJaw = &topStrip->sceneObject();
    game->bottomJaw = &bottomStrip->sceneObject();

    SceneObject& hud = object("Hud", &root);
    colours = &hud.addComponent<ColourDisplayControl>();
    // White when full and red when empty makes the green channel equal to the fuel level, which
    // several tests rely on.
    colours->startCol = Colour::white();
    colours->endCol = Colour(1.0f, 0.0f, 0.0f, 1.0f);
    SceneObject& gaugeObject = object("Gauge", &hud);
    gauge = &gaugeObject.addComponent<Image>();
    gaugeBackground = &object("GaugeFrame", &hud);
    flashPulse = &object("GaugePulse", &hud);
    SceneObject& sparkle = object("GaugeSparkle", &hud);
    coinParticles = &sparkle.addComponent<ParticleSystem>();
    // Without this the particles could already be playing, and a test could not tell whether a
    // refill had started them.
    coinParticles->setPlayOnAwake(false);
    fuel = &gaugeObject.addComponent<FuelMeter>();
    fuel->state = &state();
    fuel->gameController = game;
    fuel->fuelDisplay = gauge;
    fuel->background = gaugeBackground;
    fuel->coinCollectParticle = coinParticles;
    // The flash tests depend on these two numbers: a level of 0.2 must lie below the threshold,
    // and their waiting times are chosen to suit flashSpeed.
    fuel->flashThreshold = 0.25f;
    fuel->flashSpeed = 0.15f;
    fuel->flashTranform = flashPulse;
    fuel->noFuelParticles = effect("NoFuel", noFuelEffects);
    // Set only now because the meter is created after the colour control.
    colours->fuelMeter = fuel;
    game->fuelMeter = fuel;

    SceneObject& sounds = object("Sounds", &root);
    auto& oneShotSource = sounds.addComponent<AudioSource>();
    auto& oneShot = sounds.addComponent<oneshotAudio>();
    oneShot.profile = &profile;
    oneShot.oneshotAudioSource = &oneShotSource;
    for (const char* name : {"qz_sfx_game_coin_gem", "qz_sfx_game_coin_slow", "qz_sfx_game_coin_speed",
                             "qz_sfx_game_coin_shield", "qz_sfx_game_coin_magnet", "qz_sfx_game_coin_freeze",
                             "qz_sfx_game_coin_warp", "qz_sfx_game_magnetOff", "qz_sfx_game_warpOff",
                             "qz_sfx_game_openJaws", "qz_sfx_game_gameoverCAT"}) {
        oneShot.oneshotClips.push_back(silentClip(name));
    }
    game->oneShot = &oneShot;
    SceneObject& coinSounds = object("CoinSounds", &root);
    auto& coinSource = coinSounds.addComponent<AudioSource>();
    auto& coinAudio = coinSounds.addComponent<roundRobinAudio>();
    coinAudio.profile = &profile;
    coinAudio.targetSource = &coinSource;
    // With a single clip the rotation has no choice, so a coin's sound is known in advance and can
    // be counted as coin_a.
    coinAudio.clips = {silentClip("coin_a")};

    SceneObject& catObject = object("Cat", &root);
    // The same x as playerPositionX in the game state.
    catObject.transform().setPosition({-1.5f, 0.0f, 0.0f});
    catObject.addComponent<CircleCollider>().radius = 0.5f;
    auto& animator = catObject.addComponent<Animator>();
    animator.addState("fly-down", std::make_shared<AnimationClip>("fly-down", 0.5f, true));
    animator.addState("fly-up", std::make_shared<AnimationClip>("fly-up", 0.5f, true));
    SceneObject& magnetObject = object("Magnet", &catObject);
    magnetObject.setTag("magnet");
    magnet = &magnetObject.addComponent<CircleCollider>();
    magnet->isTrigger = true;
    // Starts switched off, so the magnet takes no part in contacts until something enables it.
    magnet->setEnabled(false);
    shieldVis = &visual("ShieldVis", catObject, state());
    magnetVis = &visual("MagnetVis", catObject, state());
    warpVis = &visual("WarpVis", catObject, state());

    cat = &catObject.addComponent<PlayerCatController>();
    cat->state = &state();
    cat->fuelMeter = fuel;
    cat->coinFuel = 0.075f; // the shipped content's
    cat->theMagnet = magnet;
    cat->playerAnimator = &animator;
    cat->shieldVis = shieldVis;
    cat->magnetVis = magnetVis;
    cat->warpVis = warpVis;
    cat->speedParticles = effect("SpeedParticles", speedEffects);
    cat->slowParticles = effect("SlowParticles", slowEffects);
    // Holds references of its own and looks each one up when called, so a jaw that has been
    // destroyed by then is skipped.
    cat->freezeJawStrips = [top = Ref<JawScrollNew>(topStrip), bottom = Ref<JawScrollNew>(bottomStrip)](bool frozen) {
        for (const Ref<JawScrollNew>& strip : {top, bottom}) {
            if (JawScrollNew* s = strip.get()) frozen ? s->freezeJaws() : s->unfreezeJaws();
        }
    };
    cat->coinAudio = &coinAudio;
    cat->powerCoinAudio = &oneShot;
    // Closes the circle between the two: a tap handled by the controller reaches the cat's
    // animation this way.
    game->player = cat;
}

void PlayerFixture::TearDown() {
    // The observer would otherwise outlive this fixture and write into a list that no longer
    // exists.
    AudioDevice::setPlayObserver({});
}

// Only places the object; the contact comes with the next step, so a test can still prepare the
// state in between. Both circles share a centre, so they are sure to overlap.
SceneObject& PlayerFixture::pickup(const std::string& tag) {
    SceneObject& p = object("Pickup");
    p.setTag(tag);
    p.transform().setPosition(cat->transform().position());
    p.addComponent<CircleCollider>().radius = 0.3f;
    return p;
}

// The reference stays usable after the step, since a collected pickup is retagged and not
// destroyed at once; tests go on to read its tag and move it.
SceneObject& PlayerFixture::take(const std::string& tag) {
    SceneObject& p = pickup(tag);
    step();
    return p;
}

// Changes the entry the game state already points to, so nothing has to be assigned again.
void PlayerFixture::playCat(PowerCoinType power, PowerEnhanceType enhance) {
    currentCat->power = power;
    currentCat->enchanceType = enhance;
}

// Counts 60 frames to the second. Rounding matters because a product such as 0.15 * 60 may land
// just below 9, and cutting it off would lose a frame.
void PlayerFixture::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }

// Counts from SetUp on, as the list is not emptied between steps; the name must match in full.
int PlayerFixture::timesPlayed(const std::string& clip) const {
    int times = 0;
    for (const std::string& name : played) times += name == clip ? 1 : 0;
    return times;
}

} // namespace jp::test
