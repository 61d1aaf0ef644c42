/*
 * Turns a wave's name into its enum value by plain comparison, so an empty or capitalised name
 * gives nullopt.
 */
#include "synth/Wave.h"

namespace jp::synth {

std::optional<Wave> waveFromName(std::string_view name) {
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

} // namespace jp::synth
