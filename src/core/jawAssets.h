#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"

namespace jp {

class Sprite;

// The two looks of one jaw piece that shows a sprite; GameController::swapJawSprites
// switches every piece between them. Both come from the scene data.
class jawAssets : public Behaviour {
public:
    std::shared_ptr<Sprite> dangerJaw; // the normal look
    std::shared_ptr<Sprite> brokenJaw; // the broken look
};

} // namespace jp
