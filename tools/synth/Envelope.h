#pragma once

namespace jp::synth {

// Loudness over one tone, all times in seconds: a linear rise over `attack`, a hold
// over `sustain` that starts `punch` above full level and falls back to it, then a
// linear fall to silence over `decay`.
struct Envelope {
    double attack = 0.0;
    double sustain = 0.0;
    double decay = 0.0;
    double punch = 0.0;

    // attack + sustain + decay, in seconds.
    double length() const { return attack + sustain + decay; }
    // Level at `seconds` after the tone began: 0 before 0 and after length(), at most
    // 1 + punch in between.
    double level(double seconds) const;
};

} // namespace jp::synth
