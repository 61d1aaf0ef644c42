/*
 * Blends two colours by the meter's fuel each frame; a quarter tank gives endCol plus a quarter of
 * the difference.
 */
#include "player/ColourDisplayControl.h"

#include <algorithm>

#include "player/FuelMeter.h"

namespace jp {

void ColourDisplayControl::update() {
    updateColour();
}

void ColourDisplayControl::updateColour() {
    if (!fuelMeter) return;
    const float t = std::clamp(fuelMeter->fuelLeft, 0.0f, 1.0f);
    catUIDisplayColour = endCol + (startCol - endCol) * t;
}

} // namespace jp
