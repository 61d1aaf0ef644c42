#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jp::synth {

// A rendered sound: 16-bit mono samples at Renderer's sample rate.
struct RenderedClip {
    std::vector<std::int16_t> samples;
    // How many samples went past full scale and were clipped; above 0 means the
    // definition's volumes are too high.
    std::size_t clippedSamples = 0;
};

} // namespace jp::synth
