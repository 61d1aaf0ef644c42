#include "core/GamepadRumble.h"

#include "platform/input/Input.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

void rumbleUnlessStill(const Rumble& rumble) {
    if (PlayerProfileData::getReducedMotion()) return;
    Input::rumble(rumble.lowStrength, rumble.highStrength, rumble.milliseconds);
}

} // namespace

void GamepadRumble::bite() { rumbleUnlessStill(biteRumble); }

void GamepadRumble::newBest() { rumbleUnlessStill(newBestRumble); }

} // namespace jp
