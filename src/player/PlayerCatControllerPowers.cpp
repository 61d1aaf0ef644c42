/*
 * Works out how long and how strongly each power acts for the current cat, and carries out the
 * slow-down and the timed powers. A contact calls both setters first, so a power it starts reads
 * fresh values. The timed powers are coroutines that switch an effect on, wait, then switch it
 * off; startPowerTimer keeps their handles so that endPowerUps can stop them before those last
 * steps. The slow-down has no timer and changes the base speeds directly.
 */
#include <algorithm>
#include <string>

#include "audio/oneshotAudio.h"
#include "roster/CatEntry.h"
#include "roster/PowerEnhanceType.h"
#include "easing/Easing.h"
#include "roster/PowerCoinType.h"
#include "platform/physics/Collider.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/Template.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr float baseBurstTime = 1.5f;
constexpr float baseMagnetTime = 3.0f;
constexpr float baseFreezeTime = 5.0f;
constexpr float baseWarperTime = 3.0f;
constexpr float baseBurstSpeed = 1.5f;
constexpr float baseMagnetSize = 1.27f;
constexpr int baseBubbleValue = 1;
constexpr float baseSlowDownDivisor = 4.0f;

// The speed burst eases in quickly and out even faster.
constexpr float burstEaseIn = 0.4f;
constexpr float burstEaseOut = 0.2f;

// The slow-down takes its share of the horizontal speed above this.
constexpr float slowDownFloor = 0.04f;

} // namespace

// Starts again from the base values on every call, because each contact runs it and the factors
// would otherwise compound: a speed cat's burst is 1.5 x 3 = 4.5 seconds every time, not 13.5 at
// the second contact.
void PlayerCatController::setCoinTimeEffect() {
    burstTime = baseBurstTime;
    magnetTime = baseMagnetTime;
    freezeTime = baseFreezeTime;
    warperTime = baseWarperTime;

    const CatEntry* cat = state->currentCat.get();
    if (!cat || cat->enchanceType != PowerEnhanceType::time) return;
    switch (cat->power) {
    case PowerCoinType::speed: burstTime *= 3.0f; break;
    case PowerCoinType::magnet: magnetTime *= 2.0f; break;
    case PowerCoinType::freeze: freezeTime *= 3.0f; break;
    case PowerCoinType::warp: warperTime *= 3.0f; break;
    // Shield and slow have no duration to stretch, so such a cat keeps the base times and logs
    // this at each contact.
    default:
        Log::error("No TIME enhance available for " + std::string(powerCoinTypeName(cat->power)) + " coin");
        break;
    }
}

// A cat has a single enchanceType, so at most one of this and setCoinTimeEffect alters a base
// value. A magnet cat gets a radius of 1.27 x 2.5 = 3.175.
void PlayerCatController::setCoinEnhanceEffect() {
    burstSpeed = baseBurstSpeed;
    magnetSize = baseMagnetSize;
    bubbleValue = baseBubbleValue;
    slowDownDivisor = baseSlowDownDivisor;

    const CatEntry* cat = state->currentCat.get();
    if (!cat || cat->enchanceType != PowerEnhanceType::enhance) return;
    switch (cat->power) {
    case PowerCoinType::shield: bubbleValue = 2; break;
    case PowerCoinType::slow: slowDownDivisor = 2.0f; break;
    case PowerCoinType::speed: burstSpeed *= 3.0f; break;
    case PowerCoinType::magnet: magnetSize *= 2.5f; break;
    default:
        Log::error("No POWER enhance available for " + std::string(powerCoinTypeName(cat->power)) + " coin");
        break;
    }
}

void PlayerCatController::slowDown() {
    // At a horizontal speed of 0.12 the drop is (0.12 - 0.04) / 4 = 0.02, or 0.04 with the divisor
    // 2.
    float drop = (state->xSpeedIncrement - slowDownFloor) / slowDownDivisor;
    // The horizontal speed drops at most to its start value; level-ups raise both speeds
    // by equal steps, so the vertical one does too.
    if (state->ySpeedIncrement - drop < state->START_ySpeedIncrement ||
        state->xSpeedIncrement - drop < state->START_xSpeedIncrement) {
        // With a start value of 0.05, a speed of 0.055 and the divisor 2, the drop of 0.0075 would
        // end at 0.0475, so it becomes 0.005.
        drop = state->xSpeedIncrement - state->START_xSpeedIncrement;
    }
    instantiate(slowParticles, transform().position(), 0.0f);
    state->ySpeedIncrement -= drop;
    state->xSpeedIncrement -= drop;
}

Routine PlayerCatController::speedBurst() {
    if (CatGame* game = controller()) game->adjustGameSpeed(burstSpeed, burstEaseIn, false);
    boosting = true;
    instantiate(speedParticles, transform().position(), 0.0f);
    // The duration is read once, when the wait begins, so later contacts that recompute burstTime
    // do not move the end of a running burst.
    co_await waitSeconds(burstTime);
    // Bursts do not merge: the first to end eases the speed back even if another runs.
    if (CatGame* game = controller()) game->adjustGameSpeed(0.0f, burstEaseOut, false);
    boosting = false;
}

Routine PlayerCatController::magnetTimeout() {
    if (CircleCollider* magnet = theMagnet.get()) {
        magnet->setEnabled(true);
        magnet->radius = magnetSize;
    }
    if (bubbleShield* vis = magnetVis.get()) vis->toggleSwitch();
    co_await waitSeconds(magnetTime);
    if (CircleCollider* magnet = theMagnet.get()) magnet->setEnabled(false);
    if (bubbleShield* vis = magnetVis.get()) vis->toggleSwitch();
    playPowerSound("qz_sfx_game_magnetOff");
}

Routine PlayerCatController::freezeTimeout() {
    if (CatGame* game = controller()) game->freezeJaws();
    // Tested first because calling an empty std::function throws.
    if (freezeJawStrips) freezeJawStrips(true);
    co_await waitSeconds(freezeTime);
    if (CatGame* game = controller()) game->unfreezeJaws();
    if (freezeJawStrips) freezeJawStrips(false);
}

Routine PlayerCatController::coinWarpTimeout() {
    state->coinWarpBouncer = 0;
    if (CatGame* game = controller()) game->activateCoinWarp();
    if (bubbleShield* vis = warpVis.get()) vis->toggleSwitch();
    co_await waitSeconds(warperTime);
    if (CatGame* game = controller()) game->deactivateCoinWarp();
    playPowerSound("qz_sfx_game_warpOff");
    if (bubbleShield* vis = warpVis.get()) vis->toggleSwitch();
}

void PlayerCatController::startPowerTimer(Routine timer) {
    // Dropping ended timers before each start keeps the list from growing through a long game.
    std::erase_if(powerTimers_, [this](RoutineHandle handle) { return !isRoutineRunning(handle); });
    powerTimers_.push_back(startRoutine(std::move(timer)));
}

void PlayerCatController::endPowerUps() {
    // Stopped, not left to end: an end step in the next game would switch a visual on
    // with no power taken, or unfreeze and un-boost a power taken there.
    for (RoutineHandle timer : powerTimers_) stopRoutine(timer);
    powerTimers_.clear();

    state->shieldStrength = 0;
    // The ease goes before the modifier is zeroed, since one still running could move it off 0
    // again.
    if (state->gamespeedChange) Easing::Stop(state->gamespeedChange);
    state->gameSpeedModifier = 0.0f;
    boosting = false;
    if (CircleCollider* magnet = theMagnet.get()) magnet->setEnabled(false);
    if (CatGame* game = controller()) {
        game->unfreezeJaws();
        game->deactivateCoinWarp();
    }
    if (freezeJawStrips) freezeJawStrips(false);
    // switchOff rather than toggleSwitch: a visual that is already off would be turned on by a
    // toggle.
    for (const Ref<bubbleShield>& visual : {shieldVis, magnetVis, warpVis}) {
        if (bubbleShield* vis = visual.get()) vis->switchOff();
    }
}

} // namespace jp
