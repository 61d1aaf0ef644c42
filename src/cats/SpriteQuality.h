#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Sprite;
class SpriteRenderer;

// Picks the quality variant of pictures: a picture "base" is stored as "base@Q"
// (Q such as "1x", "4x"), and a sprite counts as being for quality Q when its name,
// split at "@", has Q as its second piece.
class SpriteQuality : public Behaviour {
public:
    // The quality text for batch loads: "" until a SpriteQuality object is created,
    // then "1x". Shared by every batch load.
    static std::string qual;
    // Scratch for the base name in use.
    static std::string sprName;
    // Kept for the data layout; nothing reads it.
    static std::vector<std::shared_ptr<Sprite>> newSprites;

    std::vector<Ref<SpriteRenderer>> renderers; // taken by SetQuality
    std::string folderPath;                     // not read

    // `s` when not empty, else "1x".
    static std::string setAssetSize(const std::string& s);
    // Replaces each sprite of `sprites` (in place) by folder + "/" + base + "@" + qual;
    // one already of that quality stays as it is. A variant that does not exist logs "Asset not found: <path>" and keeps the old
    // sprite. Then releases the resources nothing refers to any more.
    static void SetQualityBatch(const std::string& folder, std::vector<std::shared_ptr<Sprite>>& sprites);
    // Every sprite renderer on this object and below shows folder + base + "@" +
    // quality instead (no "/" between folder and base) where that resource exists.
    void SetQuality(const std::string& folder, const std::string& quality);

    // qual := setAssetSize("").
    void awake() override;

    // The part of `name` before the first "@" (all of it when there is none).
    static std::string baseName(const std::string& name);
    // True when `name` split at "@" has `quality` as its second piece.
    static bool isForQuality(const std::string& name, const std::string& quality);
};

} // namespace jp
