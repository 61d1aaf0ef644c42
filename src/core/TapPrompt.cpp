/*
 * Sets the card from wanted() at start and afterwards switches it only when the answer differs
 * from its state.
 */
#include "core/TapPrompt.h"

#include "core/GameController.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void TapPrompt::start() {
    if (SceneObject* widgets = card.get()) widgets->setActive(wanted());
}

void TapPrompt::update() {
    SceneObject* widgets = card.get();
    if (!widgets) return;
    const bool show = wanted();
    if (widgets->activeSelf() != show) widgets->setActive(show);
}

bool TapPrompt::wanted() const {
    const GameController* game = gameController.get();
    // A score of 0 stands for "no tap yet", so the card goes once the score changes.
    return game && game->state->showTutorial && game->state->gameOn && game->state->score == 0;
}

} // namespace jp
