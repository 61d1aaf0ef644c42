#pragma once

#include <filesystem>
#include <ostream>

namespace jp::synth {

// The Vorbis quality of the game's clips: the synthesiser's square and noise voices
// keep their edge at it, and the music takes a tenth of its WAV size.
inline constexpr float vorbisQuality = 0.3f;

// The whole jetpurr_synth run: reads the definition at `input`, renders it and writes
// `output` (creating its folder): Ogg Vorbis for a ".ogg" name, else a WAV file. Faults go to `diagnostics` as one line
// "<input>: what is wrong" and give a non-zero result; `output` is then left as it was.
// A clip that had to be clipped is still written, with a warning line. Returns the exit
// code: 0 on success.
int runSynth(const std::filesystem::path& input, const std::filesystem::path& output,
             std::ostream& diagnostics);

} // namespace jp::synth
