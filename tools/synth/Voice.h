#pragma once

#include <optional>
#include <vector>

#include "synth/Envelope.h"
#include "synth/Note.h"
#include "synth/Wave.h"

namespace jp::synth {

// One layer of a sound: an oscillator shaped by an envelope, played either once at
// `frequency` or once per note of `sequence`. Times in seconds, frequencies in Hz.
struct Voice {
    // Frequency wobble: multiplied by 1 + depth * sin(2 pi speed t).
    struct Vibrato {
        double depth = 0.0;
        double speed = 0.0;
    };
    // A jump in pitch: from `time` after the tone began the frequency is multiplied.
    struct Arpeggio {
        double time = 0.0;
        double multiplier = 1.0;
    };
    // Notes played one after the other at `tempo` beats per minute.
    struct Sequence {
        double tempo = 120.0;
        std::vector<Note> notes;

        double secondsPerBeat() const { return 60.0 / tempo; }
        // Sum of the notes' beats, in seconds.
        double length() const;
    };

    Wave wave = Wave::Square;
    // Share of each period a square wave spends high, in (0, 1).
    double duty = 0.5;
    // Used when there is no sequence.
    double frequency = 440.0;
    // Pitch change in octaves per second, and the change of that per second.
    double slide = 0.0;
    double deltaSlide = 0.0;
    Envelope envelope;
    Vibrato vibrato;
    std::optional<Arpeggio> arpeggio;
    // One-pole filter corner frequencies; 0 leaves the filter out.
    double lowPass = 0.0;
    double highPass = 0.0;
    // Linear gain of this layer, in [0, 1].
    double volume = 1.0;
    // Delay before the layer begins.
    double start = 0.0;
    std::optional<Sequence> sequence;

    // Seconds from the start of the sound to the end of this layer: start plus the
    // envelope, or plus the whole sequence when there is one.
    double end() const;
};

} // namespace jp::synth
