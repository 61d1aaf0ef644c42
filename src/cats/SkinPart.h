#pragma once

#include <memory>

#include "platform/animation/BodyPart.h"
#include "platform/base/Ref.h"

namespace jp {

class Sprite;

// One piece of a skin: the body part to dress and the sprite mesh to show on it.
struct SkinPart {
    Ref<BodyPart> bodyPart;             // empty when the part has gone
    std::shared_ptr<Sprite> spriteMesh; // shared with the resource cache
};

} // namespace jp
