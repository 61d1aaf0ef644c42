/*
 * Moves a jaw piece left each game frame and, once it has gone its own width, puts it behind its
 * partner. positionVector carries the position between frames, so a move made directly on the
 * transform is overwritten by the next Scroll().
 */
#include "core/JawScroll.h"

#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/base/Vector3.h"
#include "state/GameState.h"

namespace jp {

void JawScroll::start() {
    const SceneObject& self = sceneObject();
    const SpriteRenderer* piece = self.getComponent<SpriteRenderer>();
    startOffset = piece ? piece->bounds().size().x : 0.0f;
    negStartOffset = -startOffset;

    if (const SceneObject* parent = self.parent()) {
        for (size_t i = 0; i < parent->childCount(); ++i) {
            SceneObject& sibling = parent->child(i);
            // The pieces are told apart by name alone, so their names must differ; among several
            // other siblings the last one is kept.
            if (sibling.name() != self.name()) cloneJaw = sibling;
        }
    }

    if (self.name() == "Jaw2") SnapJawDraw();
}

void JawScroll::update() {
    if (!state->gameOn) return;
    Scroll();
    if (transform().localPosition().x <= negStartOffset) SnapJawDraw();
}

void JawScroll::SnapJawDraw() {
    const SceneObject* other = cloneJaw.get();
    if (!other) return;
    const Vector3 otherLocal = other->transform().localPosition();
    // With a width of 10, this piece snaps at x = -10 while the other is at -0.2, and lands at
    // -0.2 + 10 - 0.2 = 9.6.
    positionVector = {otherLocal.x + startOffset - angleGap, otherLocal.y};
    transform().setLocalPosition(Vector3(positionVector, 0.0f));
}

void JawScroll::Scroll() {
    positionVector.x -= state->gameXSpeed;
    transform().setLocalPosition(Vector3(positionVector, 0.0f));
}

} // namespace jp
