#include "synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "synth/VoiceGenerator.h"

namespace jp::synth {
namespace {

// A tone cut short by the next note ramps down over this long instead of stopping dead,
// which would click.
constexpr double cutFadeSeconds = 0.004;
// Slides may run far; the pitch stays within what a speaker can play.
constexpr double lowestFrequency = 20.0;
constexpr double highestFrequency = 20000.0;

double toneFrequency(const Voice& voice, double base, double seconds) {
    double frequency =
        base * std::exp2(voice.slide * seconds + 0.5 * voice.deltaSlide * seconds * seconds);
    if (voice.arpeggio && seconds >= voice.arpeggio->time) frequency *= voice.arpeggio->multiplier;
    if (voice.vibrato.depth > 0.0)
        frequency *= 1.0 + voice.vibrato.depth *
                               std::sin(2.0 * std::numbers::pi * voice.vibrato.speed * seconds);
    return std::clamp(frequency, lowestFrequency, highestFrequency);
}

// Adds one tone of `voice` at `base` Hz into `mix` from sample `begin`, for its envelope's
// length but no more than `available` samples.
void addTone(const Voice& voice, double base, std::size_t begin, std::size_t available,
             VoiceGenerator& generator, std::vector<double>& mix) {
    if (begin >= mix.size()) return;
    const std::size_t envelopeSamples = secondsToSamples(voice.envelope.length());
    const std::size_t count = std::min({envelopeSamples, available, mix.size() - begin});
    const std::size_t fade =
        envelopeSamples > available ? std::min(secondsToSamples(cutFadeSeconds), count) : 0;

    generator.restartPeriod();
    for (std::size_t i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / sampleRate;
        double level = voice.envelope.level(seconds) * voice.volume;
        if (i + fade >= count && fade > 0)
            level *= static_cast<double>(count - i) / static_cast<double>(fade);
        mix[begin + i] += generator.next(toneFrequency(voice, base, seconds)) * level;
    }
}

void addVoice(const Voice& voice, std::uint32_t noiseSeed, std::vector<double>& mix) {
    VoiceGenerator generator(voice, sampleRate, noiseSeed);
    if (!voice.sequence) {
        addTone(voice, voice.frequency, secondsToSamples(voice.start),
                std::numeric_limits<std::size_t>::max(), generator, mix);
        return;
    }
    // Note edges come from the running beat count, not from summed sample lengths, so
    // rounding never drifts the notes off the beat.
    const double secondsPerBeat = voice.sequence->secondsPerBeat();
    double beats = 0.0;
    for (const Note& note : voice.sequence->notes) {
        const std::size_t begin = secondsToSamples(voice.start + beats * secondsPerBeat);
        beats += note.beats;
        const std::size_t end = secondsToSamples(voice.start + beats * secondsPerBeat);
        if (!note.isRest()) addTone(voice, note.frequency, begin, end - begin, generator, mix);
    }
}

} // namespace

std::size_t secondsToSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

RenderedClip render(const SoundDefinition& definition) {
    std::vector<double> mix(secondsToSamples(definition.length()), 0.0);
    for (std::size_t i = 0; i < definition.layers.size(); ++i) {
        // Each layer gets its own noise stream so that two noise layers do not cancel or
        // double each other.
        const auto layerSeed = definition.seed + static_cast<std::uint32_t>(i) * 0x9E3779B9u;
        addVoice(definition.layers[i], layerSeed, mix);
    }

    RenderedClip clip;
    clip.samples.reserve(mix.size());
    for (double value : mix) {
        value *= definition.volume;
        if (std::abs(value) > 1.0) {
            ++clip.clippedSamples;
            value = std::clamp(value, -1.0, 1.0);
        }
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
    return clip;
}

} // namespace jp::synth
