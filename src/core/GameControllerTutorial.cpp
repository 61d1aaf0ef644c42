#include "core/GameController.h"

#include <cmath>
#include <vector>

#include "core/TutorialLinesDisplay.h"
#include "easing/Easing.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/drawing/SpriteRenderer.h"
#include "profile/PlayerProfileData.h"
#include "state/GameState.h"

namespace jp {

void GameController::tutorialStep() {
    startRoutine(snapGameSpeedTutorial(tutorialSlowDown));
    // The direction change has flipped movingDown: the jaw just sent is the one the
    // cat now flies away from.
    const float target = state->movingDown ? state->topColliderTarget : state->bottomColliderTarget;
    SceneObject* lines = instantiate(tutDisplay, Vector3(state->playerPositionX, target, 0.0f));
    tutDisplayRef = lines ? lines->getComponent<TutorialLinesDisplay>() : nullptr;
    if (state->score == tutorialTapCount) {
        state->showTutorial = false;
        handoverTapsLeft = handoverTaps;
        SettingsStore& store = profile->store();
        store.setString(PlayerProfileData::tutorialCompletedKey, "true");
        store.save();
    }
}

bool GameController::nextTapMarkShown() const {
    return state->gameOn && guidingTaps && !state->waitingForFirstTap && reversalsAtGuideLine < guidedReversals;
}

float GameController::nextTapMarkHeight() const { return state->movingDown ? bottomGuideLine : topGuideLine; }

void GameController::noteGuidedReversal() {
    if (!nextTapMarkShown()) return;
    const float h = state->playerCollisionOffset;
    const float edge = state->movingDown ? state->playerPositionY - h : state->playerPositionY + h;
    if (std::fabs(edge - nextTapMarkHeight()) <= guideLineReach) reversalsAtGuideLine += 1;
}

void GameController::handoverStep() {
    // A shallower dip each tap: 5/6, 4/6 ... 1/6 of handoverSlowDown, then none.
    const float share = static_cast<float>(handoverTapsLeft) / static_cast<float>(handoverTaps + 1);
    startRoutine(snapGameSpeedTutorial(handoverSlowDown * share));
    handoverTapsLeft -= 1;
}

void GameController::clearTutorialLines() {
    for (TutorialLinesDisplay* lines : sceneObject().scene().findComponents<TutorialLinesDisplay>(true)) {
        lines->sceneObject().destroy();
    }
}

Routine GameController::snapGameSpeedTutorial(float newSpeed) {
    state->gameSpeedModifier = newSpeed;
    // Each tutorial tap runs its own; an earlier one's reset may cut a later one short.
    co_await waitSeconds(tutorialSlowDuration);
    returnGameSpeedTutorial();
}

void GameController::returnGameSpeedTutorial() { state->gameSpeedModifier = 0.0f; }

void GameController::fadeTutJaws(Ref<SceneObject> jaw) {
    SceneObject* root = jaw.get();
    if (!root) return;
    std::vector<Ref<SpriteRenderer>> sprites;
    for (SpriteRenderer* renderer : root->getComponentsInChildren<SpriteRenderer>()) sprites.emplace_back(renderer);

    const auto paint = [sprites](Colour colour) {
        for (const Ref<SpriteRenderer>& sprite : sprites) {
            if (SpriteRenderer* renderer = sprite.get()) renderer->setColour(colour);
        }
    };
    const Colour clear(1, 1, 1, 0);
    const Colour opaque(1, 1, 1, 1);
    Easing::EaseColour(clear, opaque, 0.5f, Ease::CircIn, paint, [paint, sprites, clear, opaque] {
        Easing::EaseColour(opaque, clear, 0.5f, Ease::Linear, paint, [sprites] {
            // The engine keeps components for their object's life: switched off, a
            // renderer is gone from the picture while its object stays.
            for (const Ref<SpriteRenderer>& sprite : sprites) {
                if (SpriteRenderer* renderer = sprite.get()) renderer->setEnabled(false);
            }
        });
    });
}

} // namespace jp
