#include "pickups/ReuseCoinAnimation.h"

#include <unordered_map>

#include "cats/SpriteQuality.h"
#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

namespace {

// Every pickup of a kind shows the same frames: a folder is read once, not once a pickup
// (a pattern brings dozens), and forgotten with the resource cache.
struct FrameCache : std::unordered_map<std::string, std::vector<std::shared_ptr<Sprite>>> {};

} // namespace

void ReuseCoinAnimation::start() {
    sprRenderer = sceneObject().getComponent<SpriteRenderer>();
    const std::string quality = SpriteQuality::setAssetSize("");
    const std::string folder = "coins/" + coinName + "/" + quality;
    FrameCache& cache = Resources::cacheOf<FrameCache>();
    auto cached = cache.find(folder);
    if (cached == cache.end()) {
        // The folder holds every quality variant of each frame: read only this quality's.
        cached = cache.emplace(folder, Resources::loadAll<Sprite>(folder, [&](std::string_view stem) {
                                   return SpriteQuality::isForQuality(std::string(stem), quality);
                               })).first;
    }
    sprites = cached->second;
    if (sprites.empty()) Log::warning("ReuseCoinAnimation: no frames in " + folder);
    frameToDraw = 0;
    hasStarted = true;
}

void ReuseCoinAnimation::nextFrame() {
    if (!hasStarted || sprites.empty()) return;
    if (SpriteRenderer* renderer = sprRenderer.get()) renderer->setSprite(sprites[static_cast<size_t>(frameToDraw)]);
    ++frameToDraw;
    if (frameToDraw >= static_cast<int>(sprites.size())) frameToDraw = 0;
}

} // namespace jp
