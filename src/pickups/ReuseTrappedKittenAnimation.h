#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Sprite;
class SpriteRenderer;

// The trapped kitten's pictures. Each kitten has three: "<kitten>_caged" (sitting behind
// the bars), "<kitten>_paws" (its paws on the bars, drawn in front of them) and
// "<kitten>_free" (leaping out), each in quality variants ("<name>@1x"). Every new
// trap picks one of the kittens in foundSprites at random.
class ReuseTrappedKittenAnimation : public Behaviour {
public:
    // --- Scene data ----------------------------------------------------------------
    Ref<SpriteRenderer> kittenRenderer;
    Ref<SpriteRenderer> pawsRenderer;
    // Every kitten picture to choose from (the scene loads the folder "trapped_kittens").
    std::vector<std::shared_ptr<Sprite>> foundSprites;
    // --- Chosen at run time --------------------------------------------------------
    std::shared_ptr<Sprite> kittenSprite;
    std::shared_ptr<Sprite> pawSprite;
    std::shared_ptr<Sprite> freeSprite;

    // Picks a kitten and its three parts in the current quality (SpriteQuality, "1x"
    // by default), releases pictures nothing uses any more and shows the caged kitten
    // and its paws. A missing part warns "no trappedkitten sprite found for <part>" and
    // gets none.
    void setNewTrappedSprite();
    // Shows freeSprite in kittenRenderer (an event of the escape).
    void setFreedKittenSprite();

private:
    std::shared_ptr<Sprite> part(std::string_view kitten, std::string_view partName, std::string_view quality) const;
};

} // namespace jp
