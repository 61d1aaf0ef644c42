/*
 * Moves the two jaws and runs the sequence that breaks and replaces them. Jaw movement goes
 * through EaseJaws, which eases a collider edge in the shared game state and moves the sprite with
 * it, updating coin positions while the coin warp is on. Rockets fly from the player to the edges;
 * an arrival breaks the jaws and opens them wide, and the end of that ease starts a delayed
 * opening with the danger sprites back. Because ease completions link these steps, the state they
 * read must be set before the ease starts.
 */
#include "core/GameController.h"

#include "core/TutorialLinesDisplay.h"
#include "core/jawAssets.h"
#include "easing/Easing.h"
#include "pickups/CoinPositionManagerManager.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "player/PlayerCatController.h"
#include "state/GameState.h"

namespace jp {

// The ease starts from the edge held in state, not from startValue, so a jaw caught mid-move
// continues without a jump. The bottom edge must lie strictly below the top: with the top at 4, a
// startValue of -4 picks the bottom jaw, but equal values pick the top.
void GameController::EaseJaws(Ref<SceneObject> jaw, bool opening, float startValue, float targetValue) {
    (void)opening;
    // Callers pass the chosen jaw's current edge; it serves only to tell the jaws apart.
    const bool isTopJaw = !(startValue < state->topCollider);
    const float duration = jawEaseDuration();
    // QuintIn creeps first and rushes at the end, QuintOut the reverse, so tutorial and handover
    // jaws barely move at first.
    const Ease curve = state->showTutorial || handoverTapsLeft > 0 ? Ease::QuintIn : Ease::QuintOut;
    const float offset = isTopJaw ? jawCollisionOffset : -jawCollisionOffset;
    bool& moving = isTopJaw ? state->topColliderMoving : state->bottomColliderMoving;
    moving = true;

    const Ref<GameController> self(this);
    // The new handle waits in easeJawTemp because the old one is still needed below to stop the
    // ease it replaces.
    easeJawTemp = Easing::EaseValue(
        isTopJaw ? state->topCollider : state->bottomCollider, targetValue, duration, curve,
        [self, jaw, isTopJaw, offset](float r) {
            // The ease can outlive the controller, so each step looks it up again.
            if (GameController* gc = self.get()) {
                gc->SetNewColliderValue(r, isTopJaw);
                gc->setJawSpriteYPosition(jaw, r + offset);
            }
        },
        [self, isTopJaw, game = state] {
            (isTopJaw ? game->topColliderMoving : game->bottomColliderMoving) = false;
            if (game->destroyingJaws) {
                if (GameController* gc = self.get()) gc->startRoutine(gc->bringInNewJaws(1.0f));
            }
            game->jawsOpening = false;
        });

    // The stored handle stays after its ease has ended, so this runs for every ease of
    // a jaw but its first one in the scene: only that first ease keeps the jaw exempt
    // from the touch test while it moves.
    RoutineHandle& previous = isTopJaw ? easeTopJaw : easeBtmJaw;
    if (previous) {
        Easing::Stop(previous);
        moving = false;
    }
    previous = easeJawTemp;
}

float GameController::jawEaseDuration() const {
    if (state->showTutorial) return tutorialSlowDuration;
    // Over the handover the jaws quicken step by step from the tutorial's pace.
    const float share = static_cast<float>(handoverTapsLeft) / static_cast<float>(handoverTaps + 1);
    // With handoverTaps at 5, five taps left give 5/6 of the way from jawEaseSeconds up to
    // tutorialSlowDuration, and none left give jawEaseSeconds itself.
    return jawEaseSeconds + (tutorialSlowDuration - jawEaseSeconds) * share;
}

void GameController::SetNewColliderValue(float v, bool isTopJaw) {
    if (isTopJaw) {
        state->topCollider = v;
    } else {
        state->bottomCollider = v;
    }
    // Warped coins are repositioned on every step of a jaw's ease, after the new edge is stored.
    if (coinWarperActive) CoinPositionManagerManager::updateAllCoinPositions(*state);
}

void GameController::setJawSpriteYPosition(Ref<SceneObject> jaw, float y) {
    SceneObject* object = jaw.get();
    if (!object) return;
    jawSpriteVectorWorld = Vector2(object->transform().position().x, y);
    object->transform().setPosition(Vector3(jawSpriteVectorWorld, 0.0f));
}

void GameController::OpenJaws(float openTarget) {
    if (!state->gameOn) return;
    state->jawsOpening = true;
    playSound("qz_sfx_game_openJaws");
    jawsFrozen = false;
    // The guide lines jump to the final edges at once, while the colliders ease there: a target of
    // 4 gives 4 and -4.
    topGuideLine = openTarget;
    bottomGuideLine = -openTarget;
    EaseJaws(topJaw, false, state->topCollider, openTarget);
    EaseJaws(bottomJaw, false, state->bottomCollider, -openTarget);
    if (state->showTutorial && tutDisplayRef) tutDisplayRef->fadeOut();
}

void GameController::freezeJaws() { jawsFrozen = true; }

void GameController::unfreezeJaws() { jawsFrozen = false; }

void GameController::activateCoinWarp() {
    coinWarperActive = true;
    // Updating at once spares the coins a wait for the next jaw step.
    CoinPositionManagerManager::updateAllCoinPositions(*state);
}

void GameController::deactivateCoinWarp() {
    state->coinWarpBouncer = 9999;
    coinWarperActive = false;
}

void GameController::swapJawSprites(bool breaking) {
    for (const Ref<SceneObject>& piece : jawTransforms) {
        SceneObject* object = piece.get();
        if (!object) continue;
        SpriteRenderer* renderer = object->getComponent<SpriteRenderer>();
        const jawAssets* looks = object->getComponent<jawAssets>();
        // A piece lacking either component is skipped, and gets no broken teeth.
        if (!renderer || !looks) continue;
        if (breaking) {
            renderer->setSprite(looks->brokenJaw);
            instantiate(brokenTeeth, object->transform().position());
        } else {
            renderer->setSprite(looks->dangerJaw);
        }
    }
}

void GameController::FireRockets() {
    Log::info("obj collected firing rockets");
    jawsFrozen = true;
    const Vector3 at = player ? player->transform().position()
                              : Vector3(state->playerPositionX, state->playerPositionY, 0.0f);
    // Both targets are fixed at launch; the rockets do not follow an edge that moves later.
    const float topTarget = state->topCollider;
    const float bottomTarget = state->bottomCollider;
    SceneObject* first = instantiate(bulletRocket, at);
    SceneObject* second = instantiate(bulletRocket, at);
    if (!first || !second) return;
    // BackIn first pulls the rocket slightly away from its target, then speeds it there.
    moveRocket(first, first->transform().position().y, topTarget, 0.5f, Ease::BackIn);
    // The first flight has already taken its first step, so the second starts from
    // where the first rocket is now.
    moveRocket(second, first->transform().position().y, bottomTarget, 0.5f, Ease::BackIn);
}

RoutineHandle GameController::moveRocket(Ref<SceneObject> rocket, float start, float end, float duration,
                                         Ease easeFunction) {
    const Ref<GameController> self(this);
    return Easing::EaseValue(
        start, end, duration, easeFunction,
        [self, rocket](float y) {
            GameController* gc = self.get();
            SceneObject* object = rocket.get();
            if (!gc || !object) return;
            gc->rocketMoveValue = Vector2(object->transform().position().x, y);
            object->transform().setPosition(Vector3(gc->rocketMoveValue, 0.0f));
        },
        [self, rocket] {
            if (SceneObject* object = rocket.get()) object->destroy();
            if (GameController* gc = self.get()) gc->destroyJaws();
        });
}

void GameController::destroyJaws() {
    jawsFrozen = true;
    // Set before OpenJaws, since the completion of its eases reads this flag to bring in the new
    // jaws.
    state->destroyingJaws = true;
    swapJawSprites(true);
    OpenJaws(6.0f);
    // The opening unfreezes the jaws; while they are broken they stay frozen.
    jawsFrozen = true;
}

Routine GameController::bringInNewJaws(float delay) {
    jawsFrozen = true;
    if (destroyingJawsSequence) {
        destroyingJawsSequence = false;
        state->destroyingJaws = false;
    }
    swapJawSprites(false);
    co_await waitSeconds(delay);
    // After the wait, the edges ease in from the wide 6 to 4.
    OpenJaws(4.0f);
}

} // namespace jp
