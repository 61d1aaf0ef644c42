/*
 * Keeps the cage's padlocks as a stack and switches the kitten between trapped and escaping.
 * trapKitten() fills lockedPadlocks through addPadlocks(), removePadlock() pops from its end, and
 * freeKitten() leaves the list alone. Since trapKitten() adds without clearing, the former
 * padlocks should be gone before it is called.
 */
#include "pickups/CatPrison.h"

#include <algorithm>
#include <string>

#include "pickups/ReuseTrappedKittenAnimation.h"
#include "pickups/TrappedKitten.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/GameState.h"

namespace jp {

void CatPrison::addPadlocks(int n) {
    const int m = std::min(n, maxPadlocks);
    if (m <= 0) return;
    // For n = 9, m is 6 and layout 4, which needs six offsets. For m = 1 the cast wraps to a huge
    // index, which the m < 2 test stops from being used.
    const size_t layout = static_cast<size_t>(m - 2);
    if (m < 2 || layout >= padlockPositions.size() || padlockPositions[layout].vector2array.size() < size_t(m)) {
        Log::warning("CatPrison: no padlock layout for " + std::to_string(m) + " padlocks");
        return;
    }
    const Vector3 cage = sceneObject().transform().position();
    for (int i = 0; i < m; ++i) {
        const Vector2 offset = padlockPositions[layout].vector2array[static_cast<size_t>(i)];
        if (SceneObject* placed = instantiate(padlock, cage + Vector3(offset, 0.0f), 0.0f, &sceneObject())) {
            lockedPadlocks.emplace_back(*placed);
        }
    }
    Log::info("added" + std::to_string(lockedPadlocks.size()) + " padlocks ");
}

void CatPrison::removePadlock() {
    if (lockedPadlocks.empty()) return;
    padlockToRemove = lockedPadlocks.back();
    // Off the list before its animation plays, so a caller can see at once that the last lock was
    // opened.
    lockedPadlocks.pop_back();
    SceneObject* lock = padlockToRemove.get();
    // The object may be gone already; its entry has still been dropped, which lets resetPadlocks()
    // come to an end.
    if (!lock) return;
    Animator* animator = lock->getComponent<Animator>();
    if (state->gameOn && animator) {
        animator->setTrigger("unlock");
    } else {
        lock->destroy();
    }
}

void CatPrison::resetPadlocks() {
    while (!lockedPadlocks.empty()) removePadlock();
}

void CatPrison::freeKitten() {
    if (SpriteRenderer* bars = cageLayerSprite.get()) bars->setEnabled(false);
    if (ParticleSystem* burst = jailbreakParticles.get()) burst->play();
    if (Animator* animator = kittenAnimator.get()) animator->play("trapped_kitten_escape");
}

void CatPrison::trapKitten() {
    if (ReuseTrappedKittenAnimation* sprites = reuseTrappedKittenAnimation.get()) sprites->setNewTrappedSprite();
    if (SpriteRenderer* bars = cageLayerSprite.get()) bars->setEnabled(true);
    if (Animator* animator = kittenAnimator.get()) animator->play("trapped_kitten_idle");
    addPadlocks(state->keysNeededToLevelUp);
    if (TrappedKitten* trapped = kitten.get()) trapped->stopHeartParticles();
}

} // namespace jp
