#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameOverBar;

// Keeps the first three game-over bars that qualify, in priority order, and lays them
// out stacked from the bottom up; the others wait out of view.
class GameOverBarsManager : public Behaviour {
public:
    static constexpr size_t maxBars = 3;
    // The layout, in the bars' parent's units: bar i at (0, barSpacing x i + firstBarY).
    static constexpr float firstBarY = -400.0f;
    static constexpr float barSpacing = 65.0f;
    // Where a bar not chosen waits (world position).
    static constexpr float outOfViewY = 9999.0f;

    std::vector<Ref<GameOverBar>> gameOverBars; // scene data, in priority order
    std::vector<Ref<GameOverBar>> chosenBars;   // this game over's, at most three

    // Every bar shows its button and current texts again.
    void resetBars();
    // Asks every bar (all of them, even once three are chosen), moves them all out of
    // view and lays out the chosen ones.
    void filterAndShowBars();
};

} // namespace jp
