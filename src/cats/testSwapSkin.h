#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameState;
class SkinManager;

// Development aid: the space key dresses the model on the same object as "cat_04".
class testSwapSkin : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<SkinManager> skinManager; // the one on its own object, taken at start

    void start() override;
    void update() override;
};

} // namespace jp
