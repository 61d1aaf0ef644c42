/*
 * Flips the stored audio state and picks the button's picture from the profile, so no second copy
 * of the state is kept.
 */
#include "audio/soundButton.h"

#include "audio/AudioGate.h"
#include "platform/base/Assert.h"
#include "platform/ui/Image.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void soundButton::start() {
    setImage();
}

void soundButton::toggleAudioState() {
    profile->setAudioState(profile->getAudioState() != 1);
    // Must follow the store, because setImage reads the state back through the gate.
    setImage();
}

void soundButton::setImage() {
    JP_ASSERT(soundButtonImage, "soundButton: soundButtonImage is not set; wire it in the scene");
    soundButtonImage->setSprite(AudioGate::soundOn(*profile) ? soundOn : soundOff);
}

} // namespace jp
