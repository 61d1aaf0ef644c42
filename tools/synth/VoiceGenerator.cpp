#include "synth/VoiceGenerator.h"

#include <cmath>
#include <numbers>

namespace jp::synth {
namespace {

// Noise picks a new value this many times per period, so its "frequency" sets how
// bright it sounds, as in the classic sfxr generator.
constexpr int noiseSlotsPerPeriod = 32;

// Smoothing factor of a one-pole filter with corner `cutoff` Hz at `rate` samples/s.
double onePoleCoefficient(double cutoff, double rate) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
}

// splitmix64 finaliser: spreads a small seed over all bits and never yields a state
// that would lock xorshift at zero.
std::uint32_t mixSeed(std::uint32_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto state = static_cast<std::uint32_t>(z);
    return state == 0 ? 0x6D2B79F5u : state;
}

} // namespace

VoiceGenerator::VoiceGenerator(const Voice& voice, int sampleRate, std::uint32_t noiseSeed)
    : voice_(voice), subSampleRate_(static_cast<double>(sampleRate) * oversampling),
      noiseState_(mixSeed(noiseSeed)) {
    if (voice.lowPass > 0.0) lowPassCoefficient_ = onePoleCoefficient(voice.lowPass, subSampleRate_);
    if (voice.highPass > 0.0)
        highPassCoefficient_ = onePoleCoefficient(voice.highPass, subSampleRate_);
}

void VoiceGenerator::restartPeriod() {
    phase_ = 0.0;
    noiseSlot_ = -1;
}

double VoiceGenerator::next(double frequency) {
    const double step = frequency / subSampleRate_;
    double sum = 0.0;
    for (int i = 0; i < oversampling; ++i) {
        phase_ += step;
        phase_ -= std::floor(phase_);
        double value = waveValue();
        if (lowPassCoefficient_ > 0.0) {
            lowPassState_ += lowPassCoefficient_ * (value - lowPassState_);
            value = lowPassState_;
        }
        if (highPassCoefficient_ > 0.0) {
            // A high-pass is what a low-pass at the same corner leaves behind.
            highPassState_ += highPassCoefficient_ * (value - highPassState_);
            value -= highPassState_;
        }
        sum += value;
    }
    return sum / oversampling;
}

double VoiceGenerator::waveValue() {
    switch (voice_.wave) {
    case Wave::Square: return phase_ < voice_.duty ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase_ - 1.0;
    case Wave::Sine: return std::sin(2.0 * std::numbers::pi * phase_);
    case Wave::Triangle: return 4.0 * std::abs(phase_ - 0.5) - 1.0;
    case Wave::Noise: {
        const int slot = static_cast<int>(phase_ * noiseSlotsPerPeriod);
        if (slot != noiseSlot_) {
            noiseSlot_ = slot;
            noiseValue_ = nextNoise();
        }
        return noiseValue_;
    }
    }
    return 0.0;
}

// xorshift32: our own generator, because the standard distributions may differ between
// library versions and the WAV files must come out byte for byte the same.
double VoiceGenerator::nextNoise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<double>(noiseState_) / 2147483647.5 - 1.0;
}

} // namespace jp::synth
