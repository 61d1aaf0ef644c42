#pragma once

#include <optional>
#include <string_view>

namespace jp::synth {

// The oscillator shapes a voice can use.
enum class Wave { Square, Saw, Sine, Triangle, Noise };

// "square", "saw", "sine", "triangle", "noise" (exact, lower case); nullopt otherwise.
std::optional<Wave> waveFromName(std::string_view name);

} // namespace jp::synth
