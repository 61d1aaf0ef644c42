/*
 * Takes a clip's length from its latest-ending layer, or 0 without layers.
 */
#include "synth/SoundDefinition.h"

#include <algorithm>

namespace jp::synth {

double SoundDefinition::length() const {
    double longest = 0.0;
    for (const Voice& layer : layers) longest = std::max(longest, layer.end());
    return longest;
}

} // namespace jp::synth
