/*
 * Turns JSON text into a checked sound definition. parseDefinition parses the text, then
 * readDefinition walks the tree down through readVoice to the readers for envelopes, notes and
 * single numbers. Each reader is handed the path of its value, so that a fault can name the exact
 * field. The first fault throws Invalid and ends the walk, so a definition is returned only after
 * every check has passed.
 */
#include "synth/DefinitionParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace jp::synth {
namespace {

using nlohmann::json;

// Thrown only inside this file and caught by parseDefinition: it carries the first fault
// out of the nested readers without threading a result through every one of them.
struct Invalid {
    // Path of the faulty value, such as "layers[1].envelope"; empty for the root, where
    // parseDefinition leaves the prefix out.
    std::string where;
    std::string what;
};

// Bounds of a numeric field; an open end excludes the bound itself.
struct Limits {
    // The defaults are infinite at both ends, so a Limits left as it is refuses no finite number.
    double low = -std::numeric_limits<double>::infinity();
    bool lowOpen = false;
    double high = std::numeric_limits<double>::infinity();
    bool highOpen = false;
};

constexpr Limits anyNumber{};
constexpr Limits nonNegative{0.0, false};
constexpr Limits positive{0.0, true};
constexpr Limits unit{0.0, false, 1.0, false};
constexpr Limits openUnit{0.0, true, 1.0, true};
// 0 lies outside these bounds, so a file cannot write the 0.0 that lowPass and highPass get when
// they are absent.
constexpr Limits audible{0.0, true, 20000.0, false};

// The names checkFields lets through for a voice. A field newly read in readVoice must be added
// here too, or every file using it is refused as having an unknown field.
const std::vector<std::string_view> voiceFields = {
    "wave", "duty", "frequency", "slide", "deltaSlide", "envelope", "vibrato",
    "arpeggio", "lowPass", "highPass", "volume", "start", "sequence"};

// Default stream formatting drops trailing zeros, so messages say "300" rather than "300.000000".
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The root's path is empty and gets no dot: "" and "wave" give "wave", while "layers[1]" and
// "envelope" give "layers[1].envelope".
std::string childPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string indexPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Runs before checkFields and the lookups by key, so that a value of the wrong type is reported as
// that and not as an unknown or missing field.
void requireObject(const json& value, const std::string& path) {
    if (!value.is_object())
        throw Invalid{path, std::string("expected an object, got ") + value.type_name()};
}

// Unknown fields are refused so that a misspelt name ("atack") stops the build instead of
// silently falling back to a default.
void checkFields(const json& object, const std::string& path,
                 const std::vector<std::string_view>& allowed) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        std::string expected;
        for (std::string_view name : allowed) {
            if (!expected.empty()) expected += ", ";
            expected += name;
        }
        throw Invalid{path, "unknown field \"" + item.key() + "\" (expected one of: " +
                                expected + ")"};
    }
}

// An open end refuses the bound itself: with openUnit, 0 gives "must be above 0 (got 0)" and 1
// gives "must be below 1 (got 1)", while unit accepts both.
void checkLimits(double value, const Limits& limits, const std::string& path) {
    const bool tooLow = limits.lowOpen ? value <= limits.low : value < limits.low;
    const bool tooHigh = limits.highOpen ? value >= limits.high : value > limits.high;
    const std::string got = " (got " + formatNumber(value) + ")";
    if (tooLow) {
        // A closed bound of 0 gets plainer wording than "must be at least 0".
        if (limits.low == 0.0 && !limits.lowOpen)
            throw Invalid{path, "must not be negative" + got};
        throw Invalid{path, std::string("must be ") + (limits.lowOpen ? "above " : "at least ") +
                                formatNumber(limits.low) + got};
    }
    if (tooHigh)
        throw Invalid{path, std::string("must be ") + (limits.highOpen ? "below " : "at most ") +
                                formatNumber(limits.high) + got};
}

// Whole numbers are accepted as well as fractions, but a quoted "1" is a string and is refused.
double toNumber(const json& value, const Limits& limits, const std::string& path) {
    if (!value.is_number())
        throw Invalid{path, std::string("expected a number, got ") + value.type_name()};
    const double number = value.get<double>();
    checkLimits(number, limits, path);
    return number;
}

double readNumber(const json& object, const std::string& path, std::string_view key,
                  double fallback, const Limits& limits) {
    const auto found = object.find(key);
    // The fallback is returned without a limits check, so a caller may pass one that the file
    // itself could not state.
    if (found == object.end()) return fallback;
    return toNumber(*found, limits, childPath(path, key));
}

double requireNumber(const json& object, const std::string& path, std::string_view key,
                     const Limits& limits) {
    // Tested first so that the 0.0 handed to readNumber below can never stand in for a missing
    // field.
    if (!object.contains(key))
        throw Invalid{path, "missing field \"" + std::string(key) + "\""};
    return readNumber(object, path, key, 0.0, limits);
}

Envelope readEnvelope(const json& value, const std::string& path) {
    requireObject(value, path);
    checkFields(value, path, {"attack", "sustain", "decay", "punch"});
    Envelope envelope;
    envelope.attack = readNumber(value, path, "attack", 0.0, nonNegative);
    envelope.sustain = readNumber(value, path, "sustain", 0.0, nonNegative);
    envelope.decay = readNumber(value, path, "decay", 0.0, nonNegative);
    envelope.punch = readNumber(value, path, "punch", 0.0, unit);
    // Each time may be left out or 0, but not all three: {} or a lone "punch" would give a tone of
    // no length.
    if (envelope.length() <= 0.0)
        throw Invalid{path, "attack + sustain + decay must be above 0"};
    return envelope;
}

Voice::Vibrato readVibrato(const json& value, const std::string& path) {
    requireObject(value, path);
    checkFields(value, path, {"depth", "speed"});
    Voice::Vibrato vibrato;
    // Depth stays below 1 so that the renderer's factor 1 + depth * sin(...) stays above 0; at 0.9
    // it swings between 0.1 and 1.9.
    vibrato.depth = readNumber(value, path, "depth", 0.0, {0.0, false, 1.0, true});
    vibrato.speed = readNumber(value, path, "speed", 0.0, nonNegative);
    return vibrato;
}

Voice::Arpeggio readArpeggio(const json& value, const std::string& path) {
    requireObject(value, path);
    checkFields(value, path, {"time", "multiplier"});
    Voice::Arpeggio arpeggio;
    // Both fields are required once an arpeggio is given. A time of 0 is allowed and applies the
    // multiplier from the tone's first sample.
    arpeggio.time = requireNumber(value, path, "time", nonNegative);
    arpeggio.multiplier = requireNumber(value, path, "multiplier", {0.0, true, 16.0, false});
    return arpeggio;
}

Note readNote(const json& value, const std::string& path) {
    // The order matters: value[0] may be looked at only once the value is known to be an array of
    // two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_string())
        throw Invalid{path, std::string("expected a note like [\"C4\", 1], got ") +
                                (value.is_array() ? "an array of " + std::to_string(value.size())
                                                  : std::string(value.type_name()))};
    const std::string name = value[0].get<std::string>();
    const auto frequency = noteFrequency(name);
    // Tests whether there is a result, not its value, because "rest" gives a valid 0 Hz.
    if (!frequency)
        throw Invalid{path, "unknown note \"" + name +
                                "\" (expected a name like C4, F#3, Bb5, or rest)"};
    Note note;
    note.frequency = *frequency;
    // Rests need a length above 0 too. A fault here is reported at the second element, as in
    // "sequence.notes[2][1]".
    note.beats = toNumber(value[1], positive, indexPath(path, 1));
    return note;
}

Voice::Sequence readSequence(const json& value, const std::string& path) {
    requireObject(value, path);
    checkFields(value, path, {"tempo", "notes"});
    Voice::Sequence sequence;
    sequence.tempo = requireNumber(value, path, "tempo", {0.0, true, 1000.0, false});
    const std::string notesPath = childPath(path, "notes");
    const auto notes = value.find("notes");
    if (notes == value.end()) throw Invalid{path, "missing field \"notes\""};
    if (!notes->is_array() || notes->empty())
        throw Invalid{notesPath, "expected a non-empty array of notes"};
    for (std::size_t i = 0; i < notes->size(); ++i)
        sequence.notes.push_back(readNote((*notes)[i], indexPath(notesPath, i)));
    return sequence;
}

// A voice either stands in a "layers" entry or, for a one-layer sound, is the definition
// itself; in that case "volume" is the master volume and is read by the caller.
Voice readVoice(const json& value, const std::string& path, bool wholeDefinition) {
    requireObject(value, path);
    std::vector<std::string_view> allowed = voiceFields;
    // The seed belongs to the whole clip, so it is accepted beside the voice fields only when the
    // voice is the root; inside a layer it is an unknown field.
    if (wholeDefinition) allowed.push_back("seed");
    checkFields(value, path, allowed);

    Voice voice;
    const auto wave = value.find("wave");
    if (wave == value.end()) throw Invalid{path, "missing field \"wave\""};
    if (!wave->is_string())
        throw Invalid{childPath(path, "wave"),
                      std::string("expected a string, got ") + wave->type_name()};
    const auto parsedWave = waveFromName(wave->get<std::string>());
    if (!parsedWave)
        throw Invalid{childPath(path, "wave"),
                      "unknown wave \"" + wave->get<std::string>() +
                          "\" (expected square, saw, sine, triangle or noise)"};
    voice.wave = *parsedWave;

    // Exactly one source of pitch must be given; past these two checks one of the flags is true
    // and the other false.
    const bool hasFrequency = value.contains("frequency");
    const bool hasSequence = value.contains("sequence");
    if (hasFrequency && hasSequence)
        throw Invalid{path, "give either \"frequency\" or \"sequence\", not both"};
    if (!hasFrequency && !hasSequence)
        throw Invalid{path, "missing field \"frequency\" (or a \"sequence\" of notes)"};
    if (hasFrequency) voice.frequency = readNumber(value, path, "frequency", 0.0, audible);
    if (hasSequence) voice.sequence = readSequence(value["sequence"], childPath(path, "sequence"));

    // The key must be known to exist before value["envelope"], since indexing a const json object
    // with a missing key is undefined. The optional blocks below are guarded the same way.
    if (!value.contains("envelope")) throw Invalid{path, "missing field \"envelope\""};
    voice.envelope = readEnvelope(value["envelope"], childPath(path, "envelope"));

    voice.duty = readNumber(value, path, "duty", 0.5, openUnit);
    voice.slide = readNumber(value, path, "slide", 0.0, anyNumber);
    voice.deltaSlide = readNumber(value, path, "deltaSlide", 0.0, anyNumber);
    if (value.contains("vibrato"))
        voice.vibrato = readVibrato(value["vibrato"], childPath(path, "vibrato"));
    if (value.contains("arpeggio"))
        voice.arpeggio = readArpeggio(value["arpeggio"], childPath(path, "arpeggio"));
    voice.lowPass = readNumber(value, path, "lowPass", 0.0, audible);
    voice.highPass = readNumber(value, path, "highPass", 0.0, audible);
    // The renderer multiplies by both the voice's and the definition's volume, so reading a root
    // "volume" of 0.5 into both would play at 0.25.
    if (!wholeDefinition) voice.volume = readNumber(value, path, "volume", 1.0, unit);
    voice.start = readNumber(value, path, "start", 0.0, nonNegative);
    return voice;
}

std::uint32_t readSeed(const json& root) {
    const auto seed = root.find("seed");
    if (seed == root.end()) return 1;
    // The type is tested before the value is fetched. Negative and fractional numbers are not
    // unsigned and fail here, and 4294967296 is refused instead of wrapping to 0 in the cast.
    const bool fits = seed->is_number_unsigned() &&
                      seed->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
    if (!fits) throw Invalid{"seed", "must be a whole number from 0 to 4294967295"};
    return static_cast<std::uint32_t>(seed->get<std::uint64_t>());
}

SoundDefinition readDefinition(const json& root) {
    if (!root.is_object())
        throw Invalid{"", std::string("a definition is a JSON object, got ") + root.type_name()};

    SoundDefinition definition;
    const auto layers = root.find("layers");
    if (layers == root.end()) {
        definition.layers.push_back(readVoice(root, "", true));
    } else {
        // In the layered form voice fields such as "wave" are refused at the root; they belong in
        // the entries of "layers".
        checkFields(root, "", {"volume", "seed", "layers"});
        if (!layers->is_array() || layers->empty())
            throw Invalid{"layers", "expected a non-empty array of voices"};
        for (std::size_t i = 0; i < layers->size(); ++i)
            definition.layers.push_back(readVoice((*layers)[i], indexPath("layers", i), false));
    }
    definition.volume = readNumber(root, "", "volume", 1.0, unit);
    definition.seed = readSeed(root);

    // Comes last because the length depends on every layer. It bounds the buffer render allocates:
    // 300 s at 44100 Hz is 13,230,000 samples, and exactly 300 s still passes.
    if (definition.length() > maxSoundSeconds)
        throw Invalid{"", "the sound lasts " + formatNumber(definition.length()) +
                              " s; a definition may last at most " +
                              formatNumber(maxSoundSeconds) + " s"};
    return definition;
}

// nlohmann's messages start with an id in brackets ("[json.exception.parse_error.101] ");
// the rest already says where ("parse error at line 3, column 7: ...").
std::string parseErrorText(const json::parse_error& e) {
    std::string text = e.what();
    const auto bracket = text.find("] ");
    // The id is cut only when the text starts with it; a message of another shape is passed on
    // whole.
    if (text.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
        text.erase(0, bracket + 2);
    return text;
}

} // namespace

std::optional<SoundDefinition> parseDefinition(std::string_view text, std::string_view fileName,
                                               std::string& error) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = std::string(fileName) + ": " + parseErrorText(e);
        return std::nullopt;
    }
    try {
        return readDefinition(root);
    } catch (const Invalid& invalid) {
        // A root fault reads "<fileName>: missing field ...", a nested one "<fileName>:
        // layers[1].wave: ...".
        error = std::string(fileName) + ": " + (invalid.where.empty() ? "" : invalid.where + ": ") +
                invalid.what;
        return std::nullopt;
    }
}

} // namespace jp::synth
