#include "player/FuelMeter.h"

#include <algorithm>

#include "player/ColourDisplayControl.h"
#include "platform/ui/Image.h"
#include "platform/base/Log.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr float fullTank = 1.0f;
constexpr Vector3 flashScale{1.5f, 1.5f, 1.5f};
constexpr Vector3 normalScale{1.0f, 1.0f, 1.0f};

} // namespace

void FuelMeter::start() {
    showMeter = false;
    colourDisplayControl.reset(sceneObject().getComponentInParent<ColourDisplayControl>());
    fuelLeft = std::min(fuelLeft + fullTank, fullTank);
    updateDisplay();
}

void FuelMeter::update() {
    SceneObject* frame = background.get();
    // Without a frame object the flag alone says what is shown.
    const bool shown = frame ? frame->activeSelf() : showMeter;
    if (state->gameOn) {
        // A game waiting for its first tap burns nothing: its world stands still.
        if (Time::frameCount() != newGameFrame_ && !state->waitingForFirstTap) decreaseFuel(fuelDrainPerFrame);
        updateDisplay();
        if (!shown) {
            if (frame) frame->setActive(true);
            showMeter = true;
        }
    } else if (shown) {
        if (frame) frame->setActive(false);
        showMeter = false;
    }
}

void FuelMeter::refuel(float fuelToAdd) {
    fuelLeft = std::min(fuelLeft + fuelToAdd, fullTank);
    if (fuelToAdd < fullTank) {
        if (ParticleSystem* particles = coinCollectParticle.get()) particles->play();
    }
}

void FuelMeter::decreaseFuel(float decreaseRate) {
    fuelLeft -= decreaseRate;
    if (fuelLeft > 0.0f) return;
    // An empty tank is empty, not a debt: left below 0 it would keep the next game's
    // refill (+1, capped at full) short of full, and each game after a dry one shorter.
    fuelLeft = 0.0f;
    Log::info("NO FUEL! Game over!");
    instantiate(noFuelParticles, transform().position(), 0.0f, &sceneObject());
    // GameOver clears gameOn at once, so a game runs dry only once.
    if (CatGame* game = gameController.get()) game->GameOver();
}

void FuelMeter::completelyRefuel() { fuelLeft = std::min(fuelLeft + fullTank, fullTank); }

void FuelMeter::fillForNewGame() {
    completelyRefuel();
    newGameFrame_ = Time::frameCount();
}

void FuelMeter::updateDisplay() {
    if (Image* gauge = fuelDisplay.get(); gauge && gauge->sceneObject().activeInHierarchy()) {
        gauge->setFillAmount(fuelLeft);
        gauge->setColour(interfaceColour());
    }
    // Exactly at the threshold nothing changes; a flash that is told to stop finishes
    // its cycle first.
    if (fuelLeft < flashThreshold && !flashing) {
        startRoutine(flashDisplay());
        flashing = true;
    } else if (fuelLeft > flashThreshold && flashing) {
        flashing = false;
    }
}

Routine FuelMeter::flashDisplay() {
    // Cycle after cycle while flashing: the same as chaining a fresh routine at the end
    // of each cycle, without making one every cycle.
    do {
        if (Image* gauge = fuelDisplay.get()) gauge->setColour(Colour::black());
        if (SceneObject* pulse = flashTranform.get()) pulse->transform().setLocalScale(flashScale);
        co_await waitSeconds(flashSpeed);
        if (Image* gauge = fuelDisplay.get()) gauge->setColour(interfaceColour());
        if (SceneObject* pulse = flashTranform.get()) pulse->transform().setLocalScale(normalScale);
        co_await waitSeconds(flashSpeed);
    } while (flashing);
}

Colour FuelMeter::interfaceColour() const {
    const ColourDisplayControl* colours = colourDisplayControl.get();
    return colours ? colours->catUIDisplayColour : Colour::white();
}

} // namespace jp
