/*
 * Asks the game each frame whether the mark is wanted, switches the widget only when the answer
 * differs from its state, then places ring and words from the game's current values.
 */
#include "core/NextTapMark.h"

#include "core/GameController.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void NextTapMark::start() {
    if (RectTransform* widget = mark.get()) widget->sceneObject().setActive(false);
}

void NextTapMark::update() {
    RectTransform* widget = mark.get();
    const GameController* game = gameController.get();
    if (!widget) return;
    const bool show = game && game->nextTapMarkShown();
    SceneObject& object = widget->sceneObject();
    if (object.activeSelf() != show) object.setActive(show);
    // Below this line game is not null, since show depends on it.
    if (!show) return;
    // A cat at x = -1.5 puts the ring at -1.5 * 160 = -240.
    widget->setAnchoredPosition(Vector2(game->state->playerPositionX, game->nextTapMarkHeight()) *
                                canvasUnitsPerWorldUnit);
    // Below a mark at the top jaw, above one at the bottom jaw: never among the teeth.
    if (RectTransform* text = words.get()) {
        const float inward = game->state->movingDown ? wordsInward : -wordsInward;
        // The text's width is added because it is pinned by its right edge: 200 wide gives x =
        // 216.
        text->setAnchoredPosition(Vector2(wordsGap + text->sizeDelta().x, inward));
    }
}

} // namespace jp
