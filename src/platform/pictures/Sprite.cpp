#include "platform/pictures/Sprite.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/pictures/PictureReduction.h"
#include "platform/pictures/Resources.h"

namespace jp {

namespace {

constexpr float basePixelsPerUnit = 100.0f;

// Looked up by string_view too: a spawn asks for its pictures by name every time.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
struct SpriteCache : std::unordered_map<std::string, std::shared_ptr<Sprite>, NameHash, std::equal_to<>> {};

// The path below the asset root, or nothing for one that would leave it: names come
// from content files, and a content file must not reach outside the assets.
std::optional<std::filesystem::path> belowRoot(std::string_view relative) {
    const std::filesystem::path p = std::filesystem::path(std::string(relative)).lexically_normal();
    if (p.has_root_name() || p.has_root_directory()) return std::nullopt;
    if (!p.empty() && *p.begin() == "..") return std::nullopt;
    return p;
}

std::shared_ptr<Sprite> decode(const std::string& key) {
    const std::filesystem::path file = Resources::root() / std::filesystem::path(key + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::info("Resources: no sprite at " + key);
        return nullptr;
    }
    // Only the header now: the pixels wait until something draws the picture.
    int width = 0, height = 0;
    std::string error;
    if (!ImageCodec::readPngSize(file, width, height, error)) {
        Log::warning("Resources: cannot read sprite " + file.string() + ": " + error);
        return nullptr;
    }
    const std::string name = std::filesystem::path(key).filename().string();
    const float ppu = Sprite::pixelsPerUnitForName(name);
    return std::make_shared<Sprite>(name, file, width, height, ppu);
}

std::shared_ptr<Sprite> loadByKey(const std::string& key) {
    SpriteCache& cache = Resources::cacheOf<SpriteCache>();
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<Sprite> sprite = decode(key);
    if (sprite) cache.emplace(key, sprite);
    return sprite;
}

} // namespace

Sprite::Sprite(std::string name, Bitmap pixels, float pixelsPerUnit, Vector2 pivot)
    : name_(std::move(name)), width_(pixels.width), height_(pixels.height), pixels_(std::move(pixels)),
      pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {
    JP_ASSERT(pixelsPerUnit_ > 0.0f, "Sprite: pixelsPerUnit must be positive (use pixelsPerUnitForName)");
}

Sprite::Sprite(std::string name, std::filesystem::path file, int width, int height, float pixelsPerUnit)
    : name_(std::move(name)), file_(std::move(file)), width_(width), height_(height), pixelsPerUnit_(pixelsPerUnit),
      pivot_{0.5f, 0.5f} {
    JP_ASSERT(pixelsPerUnit_ > 0.0f, "Sprite: pixelsPerUnit must be positive (use pixelsPerUnitForName)");
}

const Bitmap& Sprite::pixels() const {
    if (file_.empty() || pixelsInMemory() || undecodable_) return pixels_;
    std::string error;
    if (ImageCodec::loadPng(file_, pixels_, error) && pixels_.width == width_ && pixels_.height == height_) {
        return pixels_;
    }
    // Changed or damaged since its header was read: it draws as nothing from now on.
    if (error.empty()) error = "its size is not the one its header gave";
    Log::warning("Resources: cannot read sprite " + file_.string() + ": " + error);
    undecodable_ = true;
    pixels_ = Bitmap{};
    return pixels_;
}

bool Sprite::needsDecodingFor(const RenderDevice& device) const {
    return !file_.empty() && !pixelsInMemory() && reduced_.rgba.empty() && !undecodable_ && device.needsPixels() &&
           uploadedSerial_ != device.serial();
}

void Sprite::adoptPixels(Bitmap&& decoded, int texelSize) const {
    if (file_.empty() || texelSize < 1 || decoded.width * texelSize != width_ || decoded.height * texelSize != height_) {
        return;
    }
    if (texelSize == 1) {
        pixels_ = std::move(decoded);
    } else {
        reduced_ = std::move(decoded);
        reducedTexel_ = texelSize;
    }
}

int Sprite::texelSizeFor(const RenderDevice& device, float drawnWidth, float drawnHeight) const {
    return device.fitsPicturesToDrawnSize() ? PictureReduction::factorFor(width_, height_, drawnWidth, drawnHeight) : 1;
}

TextureId Sprite::texture(RenderDevice& device, float drawnWidth, float drawnHeight) const {
    const int factor = texelSizeFor(device, drawnWidth, drawnHeight);
    const bool onDevice = uploadedSerial_ == device.serial();
    if (onDevice && factor >= texelSize_) return texture_;
    // Ids of an earlier device mean nothing to this one; a coarser texture of this
    // device gives way to the finer one.
    if (onDevice && texture_) device.destroyTexture(texture_);
    // Marked as uploaded even when the device refuses, so that a picture it cannot
    // hold is tried once, not every frame.
    uploadedSerial_ = device.serial();
    texelSize_ = factor;
    // A reduction made ready by another thread serves this upload if it has the detail
    // wanted; either way it has had its use.
    const Bitmap ready = std::move(reduced_);
    reduced_ = Bitmap{};
    if (!device.needsPixels()) {
        Bitmap sizeOnly;
        sizeOnly.width = width_;
        sizeOnly.height = height_;
        texture_ = device.createTexture(sizeOnly);
        return texture_;
    }
    if (!ready.empty() && reducedTexel_ <= factor) {
        texelSize_ = reducedTexel_;
        texture_ = device.createPictureTexture(ready);
        return texture_;
    }
    const Bitmap& upload = pixels();
    if (upload.empty()) {
        texelSize_ = 1;
        texture_ = {};
    } else if (factor > 1) {
        Bitmap reduced;
        PictureReduction::reduce(upload, factor, reduced);
        texture_ = device.createPictureTexture(reduced);
    } else {
        texture_ = device.createPictureTexture(upload);
    }
    // The device holds its own copy now; the file gives the pixels again if need be.
    if (!file_.empty()) pixels_ = Bitmap{};
    return texture_;
}

float Sprite::pixelsPerUnitForName(const std::string& stem) {
    const size_t at = stem.find('@');
    if (at == std::string::npos) return basePixelsPerUnit;
    const std::string_view quality = std::string_view(stem).substr(at + 1);
    if (quality.size() < 2 || quality.back() != 'x') return basePixelsPerUnit;
    float factor = 0.0f;
    if (!NumberText::read(quality.substr(0, quality.size() - 1), factor) || !(factor > 0.0f)) return basePixelsPerUnit;
    return basePixelsPerUnit * factor;
}

template <>
std::shared_ptr<Sprite> Resources::load<Sprite>(std::string_view path) {
    // The cache holds paths below the root in their plain form: a path found there as it
    // is asked for needs no checking.
    const SpriteCache& cache = Resources::cacheOf<SpriteCache>();
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    const auto relative = belowRoot(path);
    if (!relative) {
        Log::warning("Resources: refused sprite path outside the asset root: " + std::string(path));
        return nullptr;
    }
    return loadByKey(relative->generic_string());
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::loadAll<Sprite>(std::string_view folder) {
    return loadAll<Sprite>(folder, [](std::string_view) { return true; });
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::loadAll<Sprite>(
    std::string_view folder, const std::function<bool(std::string_view stem)>& keep) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    const auto relative = belowRoot(folder);
    if (!relative) {
        Log::warning("Resources: refused sprite folder outside the asset root: " + std::string(folder));
        return sprites;
    }
    for (const std::filesystem::path& file : listFolder(relative->generic_string(), ".png")) {
        if (!keep(file.stem().string())) continue;
        const std::string key = (*relative / file.stem()).lexically_normal().generic_string();
        if (auto sprite = loadByKey(key)) sprites.push_back(std::move(sprite));
    }
    return sprites;
}

} // namespace jp
