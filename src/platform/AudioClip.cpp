/*
 * Checks the sample layout of audio clips and loads them from WAV files for Resources. load() and
 * loadAll() both go through loadClipFile, which looks in a process-wide cache before it decodes.
 * The cache key is the path without ".wav", and both callers must build it the same way to share
 * clips.
 */
#include "platform/AudioClip.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/Assert.h"
#include "platform/AudioCodec.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace jp {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    // Checked before the next assertion, which divides by the channel count.
    JP_ASSERT(channels_ == 1 || channels_ == 2, "AudioClip: a clip has one or two channels");
    JP_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0,
              "AudioClip: samples must be whole frames (a left, right pair each for stereo)");
}

namespace {

using ClipCache = std::unordered_map<std::string, std::shared_ptr<AudioClip>>;

// Declared ahead because clipCache() registers it, while its body needs clipCache().
void clearClipCache();

ClipCache& clipCache() {
    static ClipCache cache;
    // A static local is initialised once, so the clearer is registered on the first use of the
    // cache and not again.
    static const bool registered = (Resources::addCacheClearer(&clearClipCache), true);
    (void)registered;
    return cache;
}

// Drops only the cache's own references; a clip someone still holds lives on through its
// shared_ptr.
void clearClipCache() { clipCache().clear(); }

std::shared_ptr<AudioClip> loadClipFile(const std::string& key, const std::filesystem::path& file) {
    ClipCache& cache = clipCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    std::error_code ec;
    // The error_code overload gives false on a file system error instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        // Missing sounds are the caller's to report (it knows the clip's purpose).
        Log::info("Audio clip not found: " + file.string());
        return nullptr;
    }
    std::vector<int16_t> samples;
    int channels = 0;
    std::string error;
    if (!AudioCodec::decodeWav(file, channels, samples, error)) {
        Log::warning("Could not read audio clip " + file.string() + ": " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file.stem().string(), channels, std::move(samples));
    // Only a decoded clip is stored, so a missing or unreadable file is tried again on the next
    // load.
    cache.emplace(key, clip);
    return clip;
}

} // namespace

template <>
std::shared_ptr<AudioClip> Resources::load<AudioClip>(std::string_view path) {
    const std::string key(path);
    return loadClipFile(key, root() / std::filesystem::path(key + ".wav"));
}

template <>
std::vector<std::shared_ptr<AudioClip>> Resources::loadAll<AudioClip>(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // "sound/sfx" and "sound/sfx/" both give "sound/sfx/", so tap.wav gets the key
    // "sound/sfx/tap". An empty folder adds no slash, leaving just "tap".
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& file : listFolder(folder, ".wav")) {
        // Keyed like load() so both calls share one decoded clip.
        if (auto clip = loadClipFile(prefix + file.stem().string(), file)) clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace jp
