/*
 * Feeds JSON texts to the sound definition parser and checks either the resulting definition or
 * the exact error message. Valid texts cover the short form with a single voice, the form with
 * layers, and the defaults for what is left out. Note names are tested directly through
 * noteFrequency, which the parser's sequences depend on for their pitches. Faulty texts run as a
 * table of parameters, while malformed JSON has tests of its own that check only the start of the
 * message.
 */
#include <gtest/gtest.h>

#include <string>

#include "synth/DefinitionParser.h"
#include "synth/Note.h"

namespace jp::synth {
namespace {

// The fixed file name is only a label for messages: it returns as the "blip.json: " prefix of
// every error expected below.
std::optional<SoundDefinition> parse(const std::string& text, std::string& error) {
    return parseDefinition(text, "blip.json", error);
}

TEST(DefinitionParserTest, OneVoiceDefinitionFillsDefaults) {
    std::string error;
    const auto definition = parse(R"({
        "wave": "square", "frequency": 880, "volume": 0.5,
        "envelope": { "sustain": 0.1, "decay": 0.2 }
    })", error);
    // Stops the test before an empty optional is dereferenced, and prints the parser's reason.
    ASSERT_TRUE(definition) << error;
    ASSERT_EQ(definition->layers.size(), 1u);
    const Voice& voice = definition->layers[0];
    EXPECT_EQ(voice.wave, Wave::Square);
    EXPECT_DOUBLE_EQ(voice.frequency, 880.0);
    EXPECT_DOUBLE_EQ(voice.duty, 0.5);
    EXPECT_DOUBLE_EQ(voice.envelope.attack, 0.0);
    // The length is attack + sustain + decay, here 0 + 0.1 + 0.2. That sum is not exactly 0.3 in
    // binary, which the few units of rounding allowed by EXPECT_DOUBLE_EQ absorb.
    EXPECT_DOUBLE_EQ(voice.envelope.length(), 0.3);
    // At the top level "volume" is the master volume, not a second gain on the voice.
    EXPECT_DOUBLE_EQ(definition->volume, 0.5);
    EXPECT_DOUBLE_EQ(voice.volume, 1.0);
    // Optional parts that are not given stay empty rather than being filled with defaults.
    EXPECT_FALSE(voice.arpeggio);
    EXPECT_FALSE(voice.sequence);
    EXPECT_EQ(definition->seed, 1u);
}

// The second voice gives no frequency, which is allowed because its sequence supplies the pitches.
// Both layers leave out many fields, so this also shows that defaults apply within a layer.
TEST(DefinitionParserTest, LayersAndSequenceAreRead) {
    std::string error;
    const auto definition = parse(R"({
        "seed": 42,
        "layers": [
            { "wave": "noise", "frequency": 3000, "envelope": { "decay": 0.1 },
              "highPass": 2000, "volume": 0.25, "start": 0.5 },
            { "wave": "triangle", "envelope": { "sustain": 0.2 },
              "arpeggio": { "time": 0.05, "multiplier": 2 },
              "sequence": { "tempo": 90, "notes": [["A4", 1], ["rest", 0.5]] } }
        ]
    })", error);
    ASSERT_TRUE(definition) << error;
    EXPECT_EQ(definition->seed, 42u);
    ASSERT_EQ(definition->layers.size(), 2u);
    EXPECT_EQ(definition->layers[0].wave, Wave::Noise);
    // Inside a layer, "volume" is the gain of that voice, unlike at the top level.
    EXPECT_DOUBLE_EQ(definition->layers[0].volume, 0.25);
    EXPECT_DOUBLE_EQ(definition->layers[0].start, 0.5);
    const Voice& tune = definition->layers[1];
    // Both optionals are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(tune.sequence);
    ASSERT_TRUE(tune.arpeggio);
    EXPECT_DOUBLE_EQ(tune.arpeggio->multiplier, 2.0);
    EXPECT_DOUBLE_EQ(tune.sequence->tempo, 90.0);
    ASSERT_EQ(tune.sequence->notes.size(), 2u);
    EXPECT_DOUBLE_EQ(tune.sequence->notes[0].frequency, 440.0);
    // A rest takes up an entry of its own in the sequence, so the note count above is 2.
    EXPECT_TRUE(tune.sequence->notes[1].isRest());
}

// A note name and its expected frequency in hertz, rounded to two decimals.
struct NoteCase {
    const char* name;
    double frequency;
};

class NoteNameTest : public ::testing::TestWithParam<NoteCase> {};

// In equal temperament each semitone multiplies the frequency by the twelfth root of 2. C4 lies
// nine semitones below A4, so it is 440 * 2^(-9/12) = 261.63.
TEST_P(NoteNameTest, EqualTemperedFromA440) {
    const auto frequency = noteFrequency(GetParam().name);
    ASSERT_TRUE(frequency);
    // The tolerance covers the rounding in the table: F#3 is nearer 184.997 than 185.
    EXPECT_NEAR(*frequency, GetParam().frequency, 0.01);
}

// F#3 and Gb3 are two spellings of one pitch. "rest" is a valid name with frequency 0, which sets
// it apart from an unknown name, where the result is empty.
INSTANTIATE_TEST_SUITE_P(Names, NoteNameTest,
                         ::testing::Values(NoteCase{"A4", 440.0}, NoteCase{"C4", 261.63},
                                           NoteCase{"A3", 220.0}, NoteCase{"F#3", 185.0},
                                           NoteCase{"Gb3", 185.0}, NoteCase{"Bb5", 932.33},
                                           NoteCase{"C0", 16.35}, NoteCase{"rest", 0.0}));

// In order: no text, an unknown letter, a lower-case letter, a missing octave without and with a
// sharp, an octave of two digits, a negative octave, two accidentals at once, and "rest" with a
// capital.
TEST(NoteNameTest, RejectsWhatIsNotANote) {
    for (const char* name : {"", "H4", "c4", "C", "C#", "C10", "C-1", "C#b4", "Rest"})
        EXPECT_FALSE(noteFrequency(name)) << name;
}

// A faulty definition and the whole message it must produce.
struct BadCase {
    const char* text;
    const char* error;
};

class BadDefinitionTest : public ::testing::TestWithParam<BadCase> {};

// The message is compared in full, so a change to the parser's wording, field order in a list or
// number format has to be made in the table as well.
TEST_P(BadDefinitionTest, NamesTheFileTheFieldAndTheFault) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// Messages give the path to the fault with indices from 0: sequence.notes[0][1] is the length of
// the first note. The misspelt names are intended. An envelope holding just "atack" is reported
// for the unknown field, not for its zero length, so names are checked first. In the row with
// tempo 1, 8 beats last 8 * 60 / 1 = 480 s, above the limit of 300.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadDefinitionTest,
    ::testing::Values(
        BadCase{R"({"wave": "sqare", "frequency": 440, "envelope": {"decay": 0.1}})",
                "blip.json: wave: unknown wave \"sqare\" (expected square, saw, sine, triangle or noise)"},
        BadCase{R"({"wave": "sine", "frequency": 440, "envelope": {"sustain": -0.1}})",
                "blip.json: envelope.sustain: must not be negative (got -0.1)"},
        BadCase{R"({"wave": "sine", "frequency": 440, "envelope": {}})",
                "blip.json: envelope: attack + sustain + decay must be above 0"},
        BadCase{R"({"wave": "sine", "frequency": 440, "envelope": {"atack": 0.1}})",
                "blip.json: envelope: unknown field \"atack\" (expected one of: attack, sustain, decay, punch)"},
        BadCase{R"({"wave": "sine", "frequency": "high", "envelope": {"decay": 0.1}})",
                "blip.json: frequency: expected a number, got string"},
        BadCase{R"({"wave": "sine", "frequency": 0, "envelope": {"decay": 0.1}})",
                "blip.json: frequency: must be above 0 (got 0)"},
        BadCase{R"({"wave": "square", "duty": 1, "frequency": 440, "envelope": {"decay": 0.1}})",
                "blip.json: duty: must be below 1 (got 1)"},
        BadCase{R"({"frequency": 440, "envelope": {"decay": 0.1}})",
                "blip.json: missing field \"wave\""},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1}})",
                "blip.json: missing field \"frequency\" (or a \"sequence\" of notes)"},
        BadCase{R"({"wave": "saw", "frequency": 440})", "blip.json: missing field \"envelope\""},
        BadCase{R"({"layers": []})", "blip.json: layers: expected a non-empty array of voices"},
        BadCase{R"({"layers": [{"wave": "saw", "frequency": 440, "envelope": {"decay": 0.1}}, 3]})",
                "blip.json: layers[1]: expected an object, got number"},
        BadCase{R"({"wave": "saw", "layers": [{"wave": "saw", "frequency": 440, "envelope": {"decay": 0.1}}]})",
                "blip.json: unknown field \"wave\" (expected one of: volume, seed, layers)"},
        BadCase{R"({"wave": "saw", "frequency": 440, "envelope": {"decay": 0.1},
                    "sequence": {"tempo": 120, "notes": [["C4", 1]]}})",
                "blip.json: give either \"frequency\" or \"sequence\", not both"},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1},
                    "sequence": {"tempo": 120, "notes": [["C4", 1], ["H4", 1]]}})",
                "blip.json: sequence.notes[1]: unknown note \"H4\" (expected a name like C4, F#3, Bb5, or rest)"},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1},
                    "sequence": {"tempo": 120, "notes": [["C4", -1]]}})",
                "blip.json: sequence.notes[0][1]: must be above 0 (got -1)"},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1},
                    "sequence": {"tempo": 120, "notes": ["C4"]}})",
                "blip.json: sequence.notes[0]: expected a note like [\"C4\", 1], got string"},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1}, "sequence": {"notes": [["C4", 1]]}})",
                "blip.json: sequence: missing field \"tempo\""},
        BadCase{R"({"wave": "saw", "envelope": {"decay": 0.1},
                    "sequence": {"tempo": 1, "notes": [["C4", 8]]}})",
                "blip.json: the sound lasts 480 s; a definition may last at most 300 s"},
        BadCase{R"({"seed": -3, "wave": "saw", "frequency": 440, "envelope": {"decay": 0.1}})",
                "blip.json: seed: must be a whole number from 0 to 4294967295"},
        BadCase{R"({"wave": "saw", "frequency": 440, "envelope": {"decay": 0.1}, "volume": 2})",
                "blip.json: volume: must be at most 1 (got 2)"},
        BadCase{R"([1, 2])", "blip.json: a definition is a JSON object, got array"}));

TEST(DefinitionParserTest, MalformedJsonReportsLineAndColumn) {
    std::string error;
    EXPECT_FALSE(parse("{\n  \"wave\": \"sine\",\n  \"frequency\": }\n", error));
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(error.rfind("blip.json: parse error at line 3, column 16: ", 0), 0u) << error;
}

// An empty text has to fail as a parse error, not pass as a definition made of defaults. The
// position is left out of the expected prefix.
TEST(DefinitionParserTest, EmptyTextIsMalformed) {
    std::string error;
    EXPECT_FALSE(parse("", error));
    EXPECT_EQ(error.rfind("blip.json: parse error", 0), 0u) << error;
}

} // namespace
} // namespace jp::synth
