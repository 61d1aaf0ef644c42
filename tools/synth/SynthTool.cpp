#include "synth/SynthTool.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "synth/DefinitionParser.h"
#include "synth/Renderer.h"
#include "synth/VorbisEncoder.h"
#include "synth/WavEncoder.h"

namespace jp::synth {
namespace {

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Writes beside the target and renames into place, so that a failed or interrupted run
// never leaves a truncated WAV that the build would take as up to date.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, ec);
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The file's bytes in the format its name asks for: ".ogg" Ogg Vorbis, what the game
// ships; anything else WAV, exact to the sample, for listening to the synthesiser itself.
std::vector<std::uint8_t> encode(const RenderedClip& clip, const std::filesystem::path& output) {
    if (output.extension() == ".ogg") return encodeVorbis(clip.samples, sampleRate, vorbisQuality);
    return encodeWav(clip.samples, sampleRate);
}

} // namespace

int runSynth(const std::filesystem::path& input, const std::filesystem::path& output,
             std::ostream& diagnostics) {
    const std::string name = input.string();
    const auto text = readText(input);
    if (!text) {
        diagnostics << name << ": cannot read the file\n";
        return 1;
    }
    std::string error;
    const auto definition = parseDefinition(*text, name, error);
    if (!definition) {
        diagnostics << error << "\n";
        return 1;
    }
    const RenderedClip clip = render(*definition);
    const std::vector<std::uint8_t> bytes = encode(clip, output);
    if (bytes.empty()) {
        diagnostics << name << ": cannot encode " << output.string() << "\n";
        return 1;
    }
    if (!writeFile(output, bytes, error)) {
        diagnostics << name << ": " << error << "\n";
        return 1;
    }
    if (clip.clippedSamples > 0)
        diagnostics << name << ": warning: " << clip.clippedSamples
                    << " samples clipped at full scale; lower the volumes\n";
    return 0;
}

} // namespace jp::synth
