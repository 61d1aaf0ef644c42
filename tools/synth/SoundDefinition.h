#pragma once

#include <cstdint>
#include <vector>

#include "synth/Voice.h"

namespace jp::synth {

// A whole clip: its layers mixed together at a master volume. The seed fixes the noise,
// so one definition always renders to the same samples.
struct SoundDefinition {
    std::vector<Voice> layers;
    // Linear master gain, in [0, 1].
    double volume = 1.0;
    std::uint32_t seed = 1;

    // Seconds until the last layer ends.
    double length() const;
};

} // namespace jp::synth
