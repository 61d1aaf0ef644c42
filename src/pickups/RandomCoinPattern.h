#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/engine/Template.h"

namespace jp {

class GameState;

// A placeholder that stands for one pattern chosen at random from a bank. When it
// starts it places a copy of the chosen pattern at its own world position, at the top
// level of the scene, and removes itself; the copy behaves as any spawned pattern.
class RandomCoinPattern : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: the patterns to choose from, uniformly. Empty places nothing.
    std::vector<Template> patternsBank;

    void start() override;
};

} // namespace jp
