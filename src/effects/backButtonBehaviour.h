#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioSource;

// The back button of the cat-selection and shop scenes: one scene back (the shop to the
// cat selection, the cat selection to the main scene) with a click. Esc in those scenes
// presses it too.
class backButtonBehaviour : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    std::string sceneName;  // the active scene's name, taken when the scene starts
    Ref<AudioSource> btnsfx; // the click: the AudioSource on this object, taken at start

    void start() override;

    // Loads the scene before this one; from any other scene it logs "error going BACK
    // from <name>" and stays. The click sounds either way when sound is on.
    void backButtonPress();
};

} // namespace jp
