/*
 * Picks a kitten from the loaded sprites and puts its pictures into two renderers.
 * setNewTrappedSprite gathers the kitten names from the caged pictures, chooses one and has part()
 * find its three pictures. The free picture is only stored at that point; setFreedKittenSprite
 * shows it later, so a pick has to come first.
 */
#include "pickups/ReuseTrappedKittenAnimation.h"

#include <string>

#include "cats/SpriteQuality.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

namespace {

constexpr std::string_view cagedSuffix = "_caged";

// The size test comes first: for a text shorter than the ending, the subtraction would wrap to a
// huge offset and substr would throw.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::shared_ptr<Sprite> ReuseTrappedKittenAnimation::part(std::string_view kitten, std::string_view partName,
                                                          std::string_view quality) const {
    // For kitten "ginger" and part "paws" this is "ginger_paws", which must equal the sprite's
    // name without its quality.
    const std::string wanted = std::string(kitten) + "_" + std::string(partName);
    for (const auto& sprite : foundSprites) {
        if (!sprite || SpriteQuality::baseName(sprite->name()) != wanted) continue;
        if (SpriteQuality::isForQuality(sprite->name(), std::string(quality))) return sprite;
    }
    Log::warning("no trappedkitten sprite found for " + std::string(partName));
    return nullptr;
}

void ReuseTrappedKittenAnimation::setNewTrappedSprite() {
    const std::string quality = SpriteQuality::setAssetSize(SpriteQuality::qual);
    // The kittens on offer are those with a caged picture in this quality.
    std::vector<std::string> kittens;
    for (const auto& sprite : foundSprites) {
        if (!sprite || !SpriteQuality::isForQuality(sprite->name(), quality)) continue;
        const std::string base = SpriteQuality::baseName(sprite->name());
        // "ginger_caged" has 12 characters and the suffix 6, so "ginger" is kept.
        if (endsWith(base, cagedSuffix)) kittens.push_back(base.substr(0, base.size() - cagedSuffix.size()));
    }
    const int pick = Random::range(0, static_cast<int>(kittens.size()));
    // The index is used only when there is a candidate. Otherwise the name stays empty, and a part
    // that is not found sets its field to null instead of keeping the previous kitten's picture.
    const std::string kitten = kittens.empty() ? std::string() : kittens[static_cast<size_t>(pick)];
    kittenSprite = part(kitten, "caged", quality);
    pawSprite = part(kitten, "paws", quality);
    freeSprite = part(kitten, "free", quality);
    Resources::clearCache();
    if (SpriteRenderer* renderer = kittenRenderer.get()) renderer->setSprite(kittenSprite);
    if (SpriteRenderer* renderer = pawsRenderer.get()) renderer->setSprite(pawSprite);
}

void ReuseTrappedKittenAnimation::setFreedKittenSprite() {
    if (SpriteRenderer* renderer = kittenRenderer.get()) renderer->setSprite(freeSprite);
}

} // namespace jp
