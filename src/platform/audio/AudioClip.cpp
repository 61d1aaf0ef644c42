/*
 * Loads sounds and puts off the costly work until it is needed. Resources::load and loadAll both
 * go through loadClipFile, which shares clips by key and prefers Ogg Vorbis to WAV. A WAV is
 * decoded at once, while a Vorbis clip starts as a path, reads its headers on the first question
 * about it and then either decodes whole in samples() or is read through openStream(). These steps
 * fill mutable members behind const methods, so even a getter may change the clip.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/audio/AudioCodec.h"
#include "platform/base/Log.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/pictures/Resources.h"

namespace jp {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frames_(0), decoded_(true), samples_(std::move(samples)) {
    JP_ASSERT(channels_ == 1 || channels_ == 2, "AudioClip: a clip has one or two channels");
    JP_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0,
              "AudioClip: samples must be whole frames (a left, right pair each for stereo)");
    // Worked out after the checks, as it divides by the channel count: 6 samples in 2 channels are
    // 3 frames.
    frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::filesystem::path vorbisFile)
    : name_(std::move(name)), vorbisFile_(std::move(vorbisFile)), headersRead_(false) {}

void AudioClip::readVorbisHeaders() const {
    // Set first, because length() below asks for the headers again and would otherwise recurse
    // without end. It also means a file that fails is not tried again.
    headersRead_ = true;
    OggVorbisReader reader;
    std::string error;
    if (reader.open(vorbisFile_, error) && reader.sampleRate() != sampleRate) {
        error = "its rate is " + std::to_string(reader.sampleRate()) + " Hz, not " + std::to_string(sampleRate);
    }
    if (!error.empty()) {
        Log::warning("Could not read audio clip " + vorbisFile_.string() + ": " + error + "; it is silent");
        decoded_ = true; // nothing to decode: no frames
        return;
    }
    channels_ = reader.channels();
    frames_ = reader.frameCount();
    // Strictly longer: 132300 frames are exactly 3 s and are decoded whole, one more frame makes
    // the clip streamed.
    streamed_ = length() > streamedFromSeconds;
}

AudioClip::~AudioClip() = default;

std::unique_ptr<OggVorbisReader> AudioClip::openStream() const {
    auto reader = std::make_unique<OggVorbisReader>();
    std::string error;
    if (vorbisFile_.empty() || !reader->open(vorbisFile_, error)) {
        Log::warning("Could not read audio clip " + vorbisFile_.string() + ": " +
                     (error.empty() ? std::string("it has no file") : error));
        return nullptr;
    }
    return reader;
}

const std::vector<int16_t>& AudioClip::samples() const {
    readHeaders();
    if (decoded_ || streamed_) return samples_;
    // Set before the file is opened, so a failure warns once and later calls return the empty
    // samples.
    decoded_ = true;
    std::unique_ptr<OggVorbisReader> reader = openStream();
    if (!reader) return samples_;
    samples_.resize(frames_ * static_cast<size_t>(channels_));
    // A file that changed since its headers were read may hold fewer frames.
    const size_t read = reader->read(samples_.data(), frames_);
    // Only the samples shrink; frames_ and length() keep what the headers said, so playback must
    // be bounded by samples().size() / channels().
    samples_.resize(read * static_cast<size_t>(channels_));
    return samples_;
}

namespace {

struct ClipCache : std::unordered_map<std::string, std::shared_ptr<AudioClip>> {};

std::shared_ptr<AudioClip> decodeWavFile(const std::filesystem::path& file) {
    std::vector<int16_t> samples;
    int channels = 0;
    std::string error;
    if (!AudioCodec::decodeWav(file, channels, samples, error)) {
        Log::warning("Could not read audio clip " + file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(file.stem().string(), channels, std::move(samples));
}

// `file` without its extension: the Ogg Vorbis file when there is one, else the WAV.
std::shared_ptr<AudioClip> loadClipFile(const std::string& key, const std::filesystem::path& file) {
    ClipCache& cache = Resources::cacheOf<ClipCache>();
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    std::error_code ec;
    std::filesystem::path vorbis = file;
    // Appends to the file name itself ("sfx/tap" becomes "sfx/tap.ogg"); /= would look for a file
    // inside a folder "tap".
    vorbis += ".ogg";
    std::filesystem::path wav = file;
    wav += ".wav";
    std::shared_ptr<AudioClip> clip;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(vorbis, ec)) {
        clip = std::make_shared<AudioClip>(file.stem().string(), vorbis);
    } else if (std::filesystem::is_regular_file(wav, ec)) {
        clip = decodeWavFile(wav);
    } else {
        // Missing sounds are the caller's to report (it knows the clip's purpose).
        Log::info("Audio clip not found: " + file.string());
        return nullptr;
    }
    // Failures are not cached, so a missing file or unreadable WAV is looked for again on the next
    // call. A Vorbis clip is cached before its headers are read, so one that proves unreadable
    // stays cached as a silent clip.
    if (clip) cache.emplace(key, clip);
    return clip;
}

} // namespace

template <>
std::shared_ptr<AudioClip> Resources::load<AudioClip>(std::string_view path) {
    const std::string key(path);
    return loadClipFile(key, root() / std::filesystem::path(key));
}

template <>
std::vector<std::shared_ptr<AudioClip>> Resources::loadAll<AudioClip>(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // An empty folder gets no slash: a key "/tap" would differ from load()'s "tap", and as an
    // absolute path it would replace root() when joined.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    // One clip per stem, whichever of its files there are, in name order.
    std::vector<std::string> stems;
    for (const char* extension : {".ogg", ".wav"}) {
        for (const auto& file : listFolder(folder, extension)) stems.push_back(file.stem().string());
    }
    std::sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    // unique() removes only neighbours, so it needs the sort above; "tap.ogg" and "tap.wav" both
    // give "tap" and leave one entry.
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    for (const std::string& stem : stems) {
        // Keyed like load() so both calls share one clip.
        if (auto clip = loadClipFile(prefix + stem, root() / std::filesystem::path(prefix + stem))) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

} // namespace jp
