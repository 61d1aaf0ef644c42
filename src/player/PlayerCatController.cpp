#include "player/PlayerCatController.h"

#include <string>
#include <unordered_map>

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "player/FuelMeter.h"
#include "player/bubbleShield.h"

namespace jp {

namespace {

// The refills of the other kinds of pickup that carry fuel (a coin's is content).
constexpr float gemFuel = 0.5f;
constexpr float openJawFuel = 1.0f;
constexpr float openJawTarget = 4.0f;

} // namespace

void PlayerCatController::start() {
    gameController.reset(sceneObject().getComponentInParent<GameController>());
    // One timer for each power that lasts, and the ended ones not yet swept out.
    powerTimers_.reserve(8);
}

GameController* PlayerCatController::controller() {
    // A contact can arrive in the frame before start() (contacts come first in a frame).
    if (!gameController) gameController.reset(sceneObject().getComponentInParent<GameController>());
    return gameController.get();
}

const PlayerCatController::PickupCase* PlayerCatController::findPickupCase(const std::string& tag) {
    // Built on the first contact and kept for the process, shared by every cat.
    static const std::unordered_map<std::string, PickupCase> table = {
        {"coin", PickupCase::coin},
        {"openJawCoin", PickupCase::openJawCoin},
        {"10coins", PickupCase::gem},
        {"slowDownCoin", PickupCase::slowDown},
        {"speedBurstCoin", PickupCase::speedBurst},
        {"bubbleShieldCoin", PickupCase::shield},
        {"magnetCoin", PickupCase::magnet},
        {"freezeCoin", PickupCase::freeze},
        {"coinWarpCoin", PickupCase::coinWarp},
        {"objectiveCoin", PickupCase::key},
        {"collected", PickupCase::collected},
    };
    const auto found = table.find(tag);
    return found == table.end() ? nullptr : &found->second;
}

void PlayerCatController::onContactEnter(Collider& other) {
    // Refreshed on every contact, so a change of cat between games is always honoured.
    setCoinTimeEffect();
    setCoinEnhanceEffect();

    SceneObject& touched = other.sceneObject();
    if (const PickupCase* pickup = findPickupCase(touched.tag())) {
        carryOut(*pickup);
    } else {
        Log::warning("You picked up a coin but I don't know which one. Oh no!");
    }
    // A second touch before the pickup is gone then counts nothing.
    touched.setTag("collected");
}

void PlayerCatController::carryOut(PickupCase pickup) {
    switch (pickup) {
    case PickupCase::coin:
        GameController::coinsCollected += 1;
        GameController::updateCoinsCollectedDisplay(*profile, false);
        if (FuelMeter* fuel = fuelMeter.get()) fuel->refuel(coinFuel);
        if (roundRobinAudio* audio = coinAudio.get()) audio->playRandAudio();
        break;
    case PickupCase::openJawCoin:
        if (GameController* game = controller()) game->OpenJaws(openJawTarget);
        if (FuelMeter* fuel = fuelMeter.get()) fuel->refuel(openJawFuel);
        break;
    case PickupCase::gem:
        collectGem();
        break;
    case PickupCase::slowDown:
        slowDown();
        playPowerSound("qz_sfx_game_coin_slow");
        break;
    case PickupCase::speedBurst: {
        const bool wasBoosting = boosting;
        startPowerTimer(speedBurst());
        playPowerSound("qz_sfx_game_coin_speed");
        if (wasBoosting) Log::warning("Aready boosting, going again!!!!");
        break;
    }
    case PickupCase::shield:
        // Replaces what was left rather than adding to it.
        GameController::shieldStrength = bubbleValue;
        if (bubbleShield* vis = shieldVis.get()) vis->toggleSwitch();
        playPowerSound("qz_sfx_game_coin_shield");
        break;
    case PickupCase::magnet:
        startPowerTimer(magnetTimeout());
        playPowerSound("qz_sfx_game_coin_magnet");
        break;
    case PickupCase::freeze:
        startPowerTimer(freezeTimeout());
        playPowerSound("qz_sfx_game_coin_freeze");
        break;
    case PickupCase::coinWarp:
        startPowerTimer(coinWarpTimeout());
        playPowerSound("qz_sfx_game_coin_warp");
        break;
    case PickupCase::key:
        Log::warning("There should be no more keys, oh no!");
        break;
    case PickupCase::collected:
        Log::info("Aleardy COLLECTED!");
        break;
    }
}

void PlayerCatController::collectGem() {
    const int gems = ++GameController::gemsCollected;
    GameController::updateGemsCollectedDisplay(*profile);
    if (FuelMeter* fuel = fuelMeter.get()) fuel->refuel(gemFuel);
    // The first, second and fifth gem of a game raise the level, no other.
    if (gems == 2 || (gems != 0 && 5 % gems == 0)) {
        if (GameController* game = controller()) game->levelUp();
    }
    playPowerSound("qz_sfx_game_coin_gem");
    Log::info("Got gem");
}

void PlayerCatController::playPowerSound(const char* clipName) {
    if (oneshotAudio* audio = powerCoinAudio.get()) audio->playOneShot(clipName);
}

void PlayerCatController::changeAnimationDirection() {
    if (Animator* animator = playerAnimator.get()) animator->play(GameController::movingDown ? "fly-down" : "fly-up");
}

void PlayerCatController::resetAnimation() {}

} // namespace jp
