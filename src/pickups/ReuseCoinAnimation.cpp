#include "pickups/ReuseCoinAnimation.h"

#include "cats/SpriteQuality.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace jp {

void ReuseCoinAnimation::start() {
    sprRenderer = sceneObject().getComponent<SpriteRenderer>();
    const std::string quality = SpriteQuality::setAssetSize("");
    const std::string folder = "coins/" + coinName + "/" + quality;
    // The folder holds every quality variant of each frame: read only this quality's.
    sprites = Resources::loadAll<Sprite>(
        folder, [&](std::string_view stem) { return SpriteQuality::isForQuality(std::string(stem), quality); });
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
