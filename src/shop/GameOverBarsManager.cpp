/*
 * Picks the bars in two passes: the first asks each bar and parks it out of view, the second
 * stacks the chosen ones.
 */
#include "shop/GameOverBarsManager.h"

#include "platform/scene/SceneObject.h"
#include "shop/GameOverBar.h"

namespace jp {

void GameOverBarsManager::resetBars() {
    for (const auto& bar : gameOverBars) {
        if (bar) bar->resetBar();
    }
}

void GameOverBarsManager::filterAndShowBars() {
    chosenBars.clear();
    for (const auto& bar : gameOverBars) {
        if (!bar) continue;
        // The rule is asked before the size test, so a full list does not skip it.
        if (bar->selectBarForView() && chosenBars.size() < maxBars) chosenBars.push_back(bar);
        Transform& at = bar->sceneObject().transform();
        at.setPosition({0.0f, outOfViewY, at.position().z});
    }
    for (size_t i = 0; i < chosenBars.size(); ++i) {
        if (!chosenBars[i]) continue;
        // Three chosen bars land at y -400, -335 and -270.
        chosenBars[i]->sceneObject().transform().setLocalPosition(
            {0.0f, barSpacing * static_cast<float>(i) + firstBarY, 0.0f});
    }
}

} // namespace jp
