#include "cats/SpriteQuality.h"

#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

std::string SpriteQuality::qual;
std::string SpriteQuality::sprName;
std::vector<std::shared_ptr<Sprite>> SpriteQuality::newSprites;

std::string SpriteQuality::setAssetSize(const std::string& s) { return s.empty() ? "1x" : s; }

std::string SpriteQuality::baseName(const std::string& name) { return name.substr(0, name.find('@')); }

bool SpriteQuality::isForQuality(const std::string& name, const std::string& quality) {
    const size_t at = name.find('@');
    if (at == std::string::npos) return false;
    const size_t end = name.find('@', at + 1);
    return name.compare(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, quality) == 0;
}

void SpriteQuality::awake() { qual = setAssetSize(""); }

void SpriteQuality::SetQualityBatch(const std::string& folder, std::vector<std::shared_ptr<Sprite>>& sprites) {
    for (auto& sprite : sprites) {
        if (!sprite) {
            Log::warning("SpriteQuality: an empty sprite in a batch for " + folder + " stays empty");
            continue;
        }
        sprName = baseName(sprite->name());
        // Already of this quality: loading it again would decode a second copy whenever
        // an earlier batch has emptied the cache.
        if (isForQuality(sprite->name(), qual)) continue;
        const std::string path = folder + "/" + sprName + "@" + qual;
        if (auto variant = Resources::load<Sprite>(path)) {
            sprite = std::move(variant);
        } else {
            Log::warning("Asset not found: " + path);
        }
    }
    // The cache is the only other holder of a picture; dropping it frees every picture
    // nothing draws any more (the ones still drawn live on through their users).
    Resources::clearCache();
}

void SpriteQuality::SetQuality(const std::string& folder, const std::string& quality) {
    renderers.clear();
    for (SpriteRenderer* renderer : sceneObject().getComponentsInChildren<SpriteRenderer>()) {
        renderers.emplace_back(renderer);
    }
    for (const auto& ref : renderers) {
        SpriteRenderer* renderer = ref.get();
        if (!renderer || !renderer->sprite()) continue;
        sprName = baseName(renderer->sprite()->name());
        if (auto variant = Resources::load<Sprite>(folder + sprName + "@" + quality)) {
            renderer->setSprite(std::move(variant));
        }
    }
    Resources::clearCache();
}

} // namespace jp
