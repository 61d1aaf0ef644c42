/*
 * Sends one of two fixed rumbles to the input layer through a shared helper, which reads the
 * reduced-motion setting at each call and sends nothing when it is on.
 */
#include "core/GamepadRumble.h"

#include "platform/input/Input.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

void rumbleUnlessStill(PlayerProfileData& profile, const Rumble& rumble) {
    if (profile.getReducedMotion()) return;
    Input::rumble(rumble.lowStrength, rumble.highStrength, rumble.milliseconds);
}

} // namespace

void GamepadRumble::bite(PlayerProfileData& profile) { rumbleUnlessStill(profile, biteRumble); }

void GamepadRumble::newBest(PlayerProfileData& profile) { rumbleUnlessStill(profile, newBestRumble); }

} // namespace jp
