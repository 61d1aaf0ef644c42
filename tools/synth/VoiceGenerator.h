#pragma once

#include <cstdint>

#include "synth/Voice.h"

namespace jp::synth {

// One voice's signal chain: the oscillator (or seeded noise), then the optional low-pass
// and high-pass filters. It runs at several sub-samples per output sample and averages
// them, which keeps the hard edges of square, saw and noise from aliasing into whistles.
// Holds only a reference to its voice: the voice must outlive the generator.
class VoiceGenerator {
public:
    static constexpr int oversampling = 8;

    VoiceGenerator(const Voice& voice, int sampleRate, std::uint32_t noiseSeed);

    // Starts the waveform again at the beginning of its period, for a new note. The
    // filters and the noise stream carry on, so consecutive notes join without a step.
    void restartPeriod();
    // The next output sample, in about [-1, 1], at `frequency` Hz.
    double next(double frequency);

private:
    double waveValue();
    double nextNoise();

    const Voice& voice_;
    double subSampleRate_;
    double lowPassCoefficient_ = 0.0;
    double highPassCoefficient_ = 0.0;
    double phase_ = 0.0;
    double lowPassState_ = 0.0;
    double highPassState_ = 0.0;
    std::uint32_t noiseState_;
    int noiseSlot_ = -1;
    double noiseValue_ = 0.0;
};

} // namespace jp::synth
