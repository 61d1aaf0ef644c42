#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"
#include "platform/base/Ref.h"

namespace jp {

class FuelMeter;

// One colour that follows the fuel level, from startCol with a full tank to endCol
// with an empty one, read by the fuel gauge and the jetpack exhaust.
class ColourDisplayControl : public Behaviour {
public:
    // Scene data: the meter whose fuelLeft drives the colour.
    Ref<FuelMeter> fuelMeter;
    // The output, recomputed every frame.
    Colour catUIDisplayColour = Colour::white();
    Colour startCol = Colour::white();
    Colour endCol = Colour::white();

    void update() override;

    // catUIDisplayColour := endCol + (startCol - endCol) x fuelLeft clamped to 0..1.
    // Without a meter (gone with its scene) the colour keeps its last value.
    void updateColour();
};

} // namespace jp
