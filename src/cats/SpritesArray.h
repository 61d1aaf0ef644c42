#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class BackgroundParallax;
class Sprite;
class SpriteRenderer;

// A plain holder of a sprite list, read by the parallax layers on the same object.
class SpritesArray : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;  // scene data
    Ref<SpriteRenderer> spriteRenderer;            // its own object's, taken at start
    // The parallax this holder serves as a layer: the parallax sets it when it starts, so
    // that the cats know no effects.
    Ref<BackgroundParallax> backgroundParallax;

    void start() override;
};

} // namespace jp
