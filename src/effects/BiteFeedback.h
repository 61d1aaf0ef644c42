#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/engine/Template.h"

namespace jp {

class PlayerProfileData;
class ScreenFlash;
class ScreenShake;

// What a bite feels like: the screen jolts and flashes, the gamepad rumbles, and chips
// of teeth fly from where the jaw caught the cat. It rides on the burst the game spawns
// at a bite (and only there), so it acts as that burst is created. With reduced motion
// (the player's setting) there is no jolt, flash or rumble, only the chips. References
// are scene data; an empty one leaves its part out.
class BiteFeedback : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    Ref<ScreenShake> screenShake;
    Ref<ScreenFlash> screenFlash;
    Template teethChips; // spawned where this object stands

    void awake() override;
};

} // namespace jp
