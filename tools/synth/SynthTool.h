#pragma once

#include <filesystem>
#include <ostream>

namespace jp::synth {

// The whole jetpurr_synth run: reads the definition at `input`, renders it and writes a
// WAV file to `output` (creating its folder). Faults go to `diagnostics` as one line
// "<input>: what is wrong" and give a non-zero result; `output` is then left as it was.
// A clip that had to be clipped is still written, with a warning line. Returns the exit
// code: 0 on success.
int runSynth(const std::filesystem::path& input, const std::filesystem::path& output,
             std::ostream& diagnostics);

} // namespace jp::synth
