/*
 * Runs the guide lines from their first frame to their own destruction. start() sets the
 * direction, hides the lines and launches two eases; update() then fits the vertical line to the
 * jaw's remaining way. On arrival, done ends the tracking, and a short wait leads to fadeOut(),
 * whose closing step destroys the object. The eases capture references and not this, and check
 * them before use, so they can outlive a line.
 */
#include "core/TutorialLinesDisplay.h"

#include <cmath>

#include "easing/Easing.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/GameState.h"

namespace jp {

namespace {

// A jaw ease ends on start + (end - start) x 1, which can miss its target by a
// rounding step; within this the jaw has arrived.
constexpr float arrivalTolerance = 1e-5f;

} // namespace

void TutorialLinesDisplay::start() {
    t = &sceneObject();
    const Vector3 own = transform().position();
    pos = Vector2(own.x, own.y);
    newVertSize.x = verticalSprite ? verticalSprite->size().x : 0.0f;
    // The cat now flies up, so the bottom jaw was sent: the lines hang downwards.
    if (!state->movingDown) transform().setLocalScale(Vector3(1.0f, -1.0f, 1.0f));
    // Hides both lines until the first step of the fade-in colours them.
    if (horizontalSprite) horizontalSprite->setColour(transparent);
    if (verticalSprite) verticalSprite->setColour(transparent);
    startAnimation();
}

void TutorialLinesDisplay::update() {
    if (done) return;
    // The remaining way is positive for either jaw: a top collider at 3 with its target at 1
    // leaves 2, and so does a bottom one at -3 with its target at -1.
    const float d = state->movingDown ? state->topCollider - state->topColliderTarget
                                               : state->bottomColliderTarget - state->bottomCollider;
    newVertSize.y = d;
    if (verticalSprite) verticalSprite->setSize(newVertSize);
    // fabs also accepts a jaw that ended a rounding step beyond its target.
    if (std::fabs(d) <= arrivalTolerance) {
        // Makes later frames return at the top, so killAfterTime() is started only once.
        done = true;
        startRoutine(killAfterTime(0.2f));
    }
}

void TutorialLinesDisplay::startAnimation() {
    SceneObject* line = horizontalTransform.get();
    if (!line) return;
    const Vector3 scale = line->transform().localScale();
    // The template's scale is saved before the line is squashed to zero width; read afterwards,
    // the target width would be 0.
    horizTargetWidth = scale.x;
    horizTargetHeight = scale.y;
    line->transform().setLocalScale(Vector3(0.0f, horizTargetHeight, scale.z));
    horizScaleTarget = Vector2(horizTargetWidth, horizTargetHeight);

    const Ref<SceneObject> horizontal = horizontalTransform;
    // QuintOut does most of its work early: halfway through the 0.7 s the line already has 1 -
    // 0.5^5, about 97%, of its width.
    easeHorizOn = Easing::EaseVector(Vector2(0.0f, horizTargetHeight), horizScaleTarget, 0.7f, Ease::QuintOut,
                                     [horizontal, z = scale.z](Vector2 s) {
                                         if (SceneObject* object = horizontal.get()) {
                                             object->transform().setLocalScale(Vector3(s, z));
                                         }
                                     });

    // The horizontal line is opaque from the first step; only the vertical one fades in.
    const Ref<SpriteRenderer> across = horizontalSprite;
    const Ref<SpriteRenderer> down = verticalSprite;
    easeAlphaIn = Easing::EaseColour(transparent, visible, 3.0f, Ease::QuintOut,
                                     [across, down, opaque = visible](Colour colour) {
                                         SpriteRenderer* h = across.get();
                                         SpriteRenderer* v = down.get();
                                         if (!h || !v) return;
                                         h->setColour(opaque);
                                         v->setColour(colour);
                                     });
}

void TutorialLinesDisplay::fadeOut() {
    const Ref<SpriteRenderer> across = horizontalSprite;
    const Ref<SpriteRenderer> down = verticalSprite;
    // t is filled in by start(); the fallback lets fadeOut() work before that.
    const Ref<SceneObject> self = t ? t : Ref<SceneObject>(&sceneObject());
    easeAlphaOut = Easing::EaseColour(
        visible, transparent, 0.2f, Ease::QuadOut,
        [across, down](Colour colour) {
            SpriteRenderer* h = across.get();
            if (!h) return;
            h->setColour(colour);
            if (SpriteRenderer* v = down.get()) v->setColour(colour);
        },
        [self] {
            if (SceneObject* object = self.get()) object->destroy();
        });
}

Routine TutorialLinesDisplay::killAfterTime(float time) {
    co_await waitSeconds(time);
    // Tested after the wait because a fade may have begun meanwhile; a filled handle marks one as
    // started.
    if (!easeAlphaOut) fadeOut();
}

void TutorialLinesDisplay::scroll() {
    pos.x -= state->gameXSpeed;
    transform().setPosition(Vector3(pos, 0.0f));
}

} // namespace jp
