#pragma once

#include <optional>
#include <string_view>

namespace jp::synth {

// One step of a sequence: a pitch (0 Hz for a rest) held for a number of beats.
struct Note {
    double frequency = 0.0;
    double beats = 0.0;

    bool isRest() const { return frequency <= 0.0; }
};

// Equal-tempered frequency in Hz of a note name with A4 = 440 Hz: a letter A..G, an
// optional '#' or 'b', an octave 0..9 ("C4", "F#3", "Bb5"). "rest" gives 0. nullopt for
// anything else.
std::optional<double> noteFrequency(std::string_view name);

} // namespace jp::synth
