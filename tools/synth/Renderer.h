#pragma once

#include <cstddef>

#include "synth/RenderedClip.h"
#include "synth/SoundDefinition.h"

namespace jp::synth {

// Every clip the game plays is 16-bit mono at this rate.
inline constexpr int sampleRate = 44100;

// Whole samples nearest to `seconds` (not negative).
std::size_t secondsToSamples(double seconds);

// Mixes every layer of a valid definition (as parseDefinition returns it) into one clip
// of secondsToSamples(definition.length()) samples. The same definition always gives the
// same samples: noise comes from the definition's seed.
RenderedClip render(const SoundDefinition& definition);

} // namespace jp::synth
