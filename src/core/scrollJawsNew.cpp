/*
 * Pulls two jaws towards the spot the target held at start; a target that moves later is not
 * followed. Each jaw has its own fraction, which grows by scrollSpeed a frame.
 */
#include "core/scrollJawsNew.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/base/Vector3.h"

namespace jp {

namespace {

// One step of the pull: `jaw` covers `fraction` (clamped to 0..1) of its remaining way.
void pullTowards(SceneObject* jaw, Vector2 target, float fraction) {
    if (!jaw) return;
    // The running fraction keeps growing past 1; unclamped, it would carry the jaw beyond the
    // target.
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const Vector3 at = jaw->transform().position();
    const Vector2 from{at.x, at.y};
    // With scrollSpeed 0.1, a jaw at 10 pulled to 0 goes to 9, then 7.2, then 5.04.
    jaw->transform().setPosition(Vector3(from + (target - from) * t, 0.0f));
}

} // namespace

void scrollJawsNew::start() {
    if (const SceneObject* target = targetJaw.get()) {
        const Vector3 at = target->transform().position();
        jawScrollTarget = {at.x, at.y};
    }
    scrollDistance1 = 0.0f;
    scrollDistance2 = 0.0f;
}

void scrollJawsNew::update() {
    scrollDistance1 += scrollSpeed;
    scrollDistance2 += scrollSpeed;
    pullTowards(jaw1.get(), jawScrollTarget, scrollDistance1);
    pullTowards(jaw2.get(), jawScrollTarget, scrollDistance2);
}

} // namespace jp
