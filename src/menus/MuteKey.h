#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class Button;

// M mutes and unmutes, on every screen and while paused: it does what the title's sound
// button does (the same stored audio state), whether that button is shown or not. In a
// scene without a sound button (soundButton empty) it switches the stored state alone,
// which every sound player asks before it plays.
class MuteKey : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    Ref<Button> soundButton;

    void update() override;
    void pausedUpdate() override { update(); }
};

} // namespace jp
