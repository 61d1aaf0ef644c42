#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synth/SoundDefinition.h"

namespace jp::synth {

// Longest sound a definition may describe, in seconds: a guard against a typo in a tempo
// or a length turning into gigabytes of samples.
inline constexpr double maxSoundSeconds = 300.0;

// Reads a sound definition from JSON text (the format is described in README.md).
// On success returns the definition and leaves `error` untouched. On any fault returns
// nullopt and sets `error` to one line "<fileName>: <where>: <what is wrong>", where
// <where> is the parser's line and column for malformed JSON, or the field's path
// ("layers[1].envelope.decay") for a valid JSON document that is not a valid definition.
std::optional<SoundDefinition> parseDefinition(std::string_view text, std::string_view fileName,
                                               std::string& error);

} // namespace jp::synth
