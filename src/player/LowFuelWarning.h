#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioSource;
class FuelMeter;
class GameState;

// The ear's half of the low-fuel flash: while a game runs and the gauge flashes, a
// warning beep sounds at once and then every `repeatSeconds`. Silent when the sound is
// off. Both references are scene data.
class LowFuelWarning : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    Ref<FuelMeter> fuelMeter;
    Ref<AudioSource> warningSound;
    float repeatSeconds = 1.0f;

    void update() override;

private:
    float sinceBeep_ = 0.0f;
    bool warning_ = false;
};

} // namespace jp
