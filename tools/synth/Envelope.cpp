/*
 * Finds the phase by subtracting each finished one from the time; the strict comparisons keep
 * zero-length phases from being divided by.
 */
#include "synth/Envelope.h"

namespace jp::synth {

double Envelope::level(double seconds) const {
    if (seconds < 0.0) return 0.0;
    if (seconds < attack) return seconds / attack;
    seconds -= attack;
    if (seconds < sustain) return 1.0 + punch * (1.0 - seconds / sustain);
    seconds -= sustain;
    if (seconds < decay) return 1.0 - seconds / decay;
    return 0.0;
}

} // namespace jp::synth
