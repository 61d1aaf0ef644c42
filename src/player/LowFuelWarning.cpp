/*
 * Turns the fuel meter's flashing flag into a beep timed by frame deltas, so the low-fuel
 * threshold stays the meter's alone.
 */
#include "player/LowFuelWarning.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Time.h"
#include "player/FuelMeter.h"
#include "state/GameState.h"

namespace jp {

void LowFuelWarning::update() {
    const FuelMeter* meter = fuelMeter.get();
    const bool low = state->gameOn && meter && meter->flashing;
    if (!low) {
        // Cleared so that the next low spell beeps at once, whatever sinceBeep_ still holds.
        warning_ = false;
        return;
    }
    sinceBeep_ += Time::deltaTime();
    if (warning_ && sinceBeep_ < repeatSeconds) return;
    warning_ = true;
    sinceBeep_ = 0.0f;
    AudioSource* beep = warningSound.get();
    if (beep && AudioGate::soundOn(*profile)) {
        AudioLevels::applyEffects(*profile, *beep);
        beep->play();
    }
}

} // namespace jp
