#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class Image;
class Sprite;

// The sound toggle: flips the profile's audio state and shows which state it is in.
class soundButton : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // Scene data: the button's image and its two pictures.
    Ref<Image> soundButtonImage;
    std::shared_ptr<Sprite> soundOn;
    std::shared_ptr<Sprite> soundOff;

    void start() override;

    // Any stored state other than 1 turns sound on; 1 turns it off (stores 0). Then
    // setImage. Bind it before MusicManager::audioToggleButtonResponse.
    void toggleAudioState();
    // Shows soundOn when the audio state is 1, else soundOff.
    void setImage();
};

} // namespace jp
