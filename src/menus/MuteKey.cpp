/*
 * Turns a press of M into a click on the sound button, or without one flips the stored state.
 */
#include "menus/MuteKey.h"

#include "platform/ui/Button.h"
#include "platform/input/Input.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void MuteKey::update() {
    if (!Input::getKeyDown(Key::M)) return;
    if (Button* button = soundButton.get()) {
        button->onClick().invoke();
    } else {
        profile->setAudioState(profile->getAudioState() != 1);
    }
}

} // namespace jp
