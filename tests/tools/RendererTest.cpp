/*
 * Checks envelope levels, clip lengths and rendered samples by building small sound definitions in
 * code and passing them to render(). The helpers nest: tone() makes a voice, melody() gives such a
 * voice a sequence of notes, and sound() stacks voices as the layers of one definition. Levels and
 * lengths are tested from tables of cases; the other tests look at the output itself for
 * repeatability, pitch, silence and clipping.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "synth/Envelope.h"
#include "synth/Renderer.h"
#include "synth/WavEncoder.h"

namespace jp::synth {
namespace {

Voice tone(Wave wave, double frequency, Envelope envelope) {
    Voice voice;
    voice.wave = wave;
    voice.frequency = frequency;
    voice.envelope = envelope;
    return voice;
}

// Each note is a pair of frequency and length in beats, and a frequency of 0 makes a rest. The
// tempo is in beats per minute, so at 120 a beat lasts 0.5 s.
Voice melody(double tempo, std::vector<Note> notes, Envelope envelope) {
    Voice voice = tone(Wave::Square, 440.0, envelope);
    voice.sequence = Voice::Sequence{tempo, std::move(notes)};
    return voice;
}

SoundDefinition sound(std::vector<Voice> layers, double volume = 0.5) {
    SoundDefinition definition;
    definition.layers = std::move(layers);
    definition.volume = volume;
    return definition;
}

// Crossings from negative to positive: for a plain wave, its frequency times the span.
int risingCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    // Starts at from + 1 so that the pair looked at never reaches back before the span. Zero
    // counts as positive, so a wave that starts at exactly 0 gets no crossing for its first rise.
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
    return count;
}

struct LevelCase {
    double seconds;
    double level;
};

class EnvelopeLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnvelopeLevelTest, RisesHoldsWithPunchAndFalls) {
    // Rise 0.1 s, hold 0.2 s, fall 0.4 s, punch 0.5. The punch lifts the start of the hold to 1.5
    // and fades evenly over it: halfway, at 0.2 s, 1 + 0.5 / 2 = 1.25. The fall then runs from 1
    // at 0.3 s to 0 at 0.7 s.
    const Envelope envelope{0.1, 0.2, 0.4, 0.5};
    EXPECT_NEAR(envelope.level(GetParam().seconds), GetParam().level, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shape, EnvelopeLevelTest,
                         ::testing::Values(LevelCase{-0.01, 0.0}, LevelCase{0.0, 0.0},
                                           LevelCase{0.05, 0.5}, LevelCase{0.1, 1.5},
                                           LevelCase{0.2, 1.25}, LevelCase{0.3, 1.0},
                                           LevelCase{0.5, 0.5}, LevelCase{0.7, 0.0},
                                           LevelCase{1.0, 0.0}));

struct LengthCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* label;
    SoundDefinition definition;
    std::size_t samples;
};

class ClipLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLengthTest, MatchesTheEnvelopeOrTheSequence) {
    EXPECT_EQ(render(GetParam().definition).samples.size(), GetParam().samples);
}

// Lengths are seconds times 44100. The first case lasts 0.01 + 0.1 + 0.2 = 0.31 s, which gives
// 13671 samples. For sequences the seconds are beats * 60 / tempo: 16 beats at 132 take 7.2727 s,
// and the fraction of a sample left over is dropped to give 320727.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ClipLengthTest,
    ::testing::Values(
        LengthCase{"envelope", sound({tone(Wave::Sine, 440, {0.01, 0.1, 0.2, 0})}), 13671},
        LengthCase{"decayOnly", sound({tone(Wave::Noise, 3000, {0, 0, 0.05, 0})}), 2205},
        LengthCase{"longestLayerWins",
                   sound({tone(Wave::Saw, 220, {0, 0.1, 0, 0}), tone(Wave::Sine, 440, {0, 0.5, 0.5, 0})}),
                   44100},
        LengthCase{"startDelaysTheLayer",
                   [] {
                       Voice late = tone(Wave::Triangle, 330, {0, 0.25, 0, 0});
                       late.start = 0.5;
                       return sound({late});
                   }(),
                   33075},
        LengthCase{"sequenceAt120",
                   sound({melody(120, {{440, 1}, {0, 0.5}, {660, 2.5}}, {0, 0.1, 0.1, 0})}), 88200},
        LengthCase{"sequenceAt90",
                   sound({melody(90, {{440, 2}, {220, 1}}, {0, 0.1, 0.1, 0})}), 88200},
        // A sequence lasts its beats even when its envelope rings for longer.
        LengthCase{"sequenceCutsLongEnvelope",
                   sound({melody(132, std::vector<Note>(16, Note{261.63, 1}), {0, 2, 2, 0})}),
                   320727}),
    [](const auto& test) { return std::string(test.param.label); });

TEST(RendererTest, SameDefinitionGivesTheSameBytes) {
    // The layers mix noise, a low-pass filter, a slide and vibrato, so state carried over from the
    // first render in one of these would show up as differing bytes.
    Voice hiss = tone(Wave::Noise, 4000, {0, 0.05, 0.1, 0.3});
    hiss.lowPass = 5000;
    Voice blip = tone(Wave::Square, 880, {0, 0.05, 0.1, 0});
    blip.slide = 1.5;
    blip.vibrato = {0.05, 8};
    const SoundDefinition definition = sound({hiss, blip});

    const auto first = encodeWav(render(definition).samples, sampleRate);
    const auto second = encodeWav(render(definition).samples, sampleRate);
    EXPECT_EQ(first, second);
}

TEST(RendererTest, SeedChangesTheNoise) {
    SoundDefinition a = sound({tone(Wave::Noise, 4000, {0, 0.1, 0, 0})});
    SoundDefinition b = a;
    b.seed = a.seed + 1;
    EXPECT_NE(render(a).samples, render(b).samples);
}

TEST(RendererTest, PitchFollowsFrequencyAndArpeggio) {
    Voice voice = tone(Wave::Sine, 441, {0, 1, 0, 0});
    // Doubles the pitch after 0.5 s, the middle of this one-second clip. The first half then holds
    // 441 * 0.5 = 220.5 cycles and the second 882 * 0.5 = 441.
    voice.arpeggio = Voice::Arpeggio{0.5, 2.0};
    const auto samples = render(sound({voice})).samples;
    const std::size_t half = samples.size() / 2;
    EXPECT_NEAR(risingCrossings(samples, 0, half), 220, 2);
    EXPECT_NEAR(risingCrossings(samples, half, samples.size()), 441, 2);
}

TEST(RendererTest, RestsAreSilentAndCutNotesFadeOut) {
    // Two beats of 0.5 s: a note whose envelope would ring for a full second, then a rest.
    const auto samples =
        render(sound({melody(120, {{440, 1}, {0, 1}}, {0, 1, 0, 0})}, 1.0)).samples;
    ASSERT_EQ(samples.size(), 44100u);
    // The last sample of the first beat. The envelope is still at full level there, so without a
    // fade it could jump to the silence of the rest. The limit is 1638, about 5% of full scale.
    EXPECT_LT(std::abs(samples[22049]), 32767 / 20) << "the cut should not click";
    for (std::size_t i = 22050; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(RendererTest, CountsClippedSamples) {
    // The punch of 1.0 makes the envelope start at 2.0. At volume 1.0 that goes past full scale,
    // while at 0.4 the peak is 2.0 * 0.4 = 0.8 and fits.
    const Voice loud = tone(Wave::Square, 440, {0, 0.1, 0, 1.0});
    EXPECT_GT(render(sound({loud}, 1.0)).clippedSamples, 0u);
    EXPECT_EQ(render(sound({loud}, 0.4)).clippedSamples, 0u);
}

} // namespace
} // namespace jp::synth
