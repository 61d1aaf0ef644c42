/*
 * Turns a note name into a frequency by way of its semitone number, refusing names that do not fit
 * the pattern exactly.
 */
#include "synth/Note.h"

#include <cmath>

namespace jp::synth {

std::optional<double> noteFrequency(std::string_view name) {
    if (name == "rest") return 0.0;
    if (name.size() < 2 || name.size() > 3) return std::nullopt;

    // Semitones above C within the octave, for A..G.
    static constexpr int letterSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = letterSemitones[letter - 'A'];

    std::size_t next = 1;
    if (name[next] == '#' || name[next] == 'b') {
        semitone += name[next] == '#' ? 1 : -1;
        ++next;
    }
    // Exactly one character must be left for the octave, so "C#" and "C44" are refused.
    if (next + 1 != name.size()) return std::nullopt;
    const char octaveDigit = name[next];
    if (octaveDigit < '0' || octaveDigit > '9') return std::nullopt;

    // MIDI numbering: C4 is 60, A4 (440 Hz) is 69.
    const int midi = 12 * (octaveDigit - '0' + 1) + semitone;
    // C4 is 60, nine semitones below A4: 440 * 2^(-9/12) is about 261.63 Hz.
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

} // namespace jp::synth
