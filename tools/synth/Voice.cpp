/*
 * Works out how long a layer lasts; a sequence, even one without notes, replaces the envelope's
 * length.
 */
#include "synth/Voice.h"

namespace jp::synth {

double Voice::Sequence::length() const {
    double beats = 0.0;
    for (const Note& note : notes) beats += note.beats;
    return beats * secondsPerBeat();
}

double Voice::end() const {
    return start + (sequence ? sequence->length() : envelope.length());
}

} // namespace jp::synth
