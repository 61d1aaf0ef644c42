/*
 * Handles what happens to a pickup when something touches it: it is taken, pulled along or knocked
 * down. The contact and trigger handlers decide which, update carries out the pull frame by frame,
 * and knockAway hands the fall to an ease that destroys the object at its end.
 */
#include "pickups/Collectables.h"

#include "easing/Easing.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "state/GameState.h"

namespace jp {

namespace {

// The knock-away: half a second down to below the playfield, drifting right.
constexpr float fallSeconds = 0.5f;
constexpr float fallToY = -6.0f;
constexpr float minDrift = 1.0f;
constexpr float maxDrift = 2.5f;

} // namespace

// Looks again while coll2D is empty, so enableCollisions can be called before this pickup's start
// has run; callers test the result for null.
CircleCollider* Collectables::collider() {
    if (!coll2D) coll2D = sceneObject().getComponent<CircleCollider>();
    return coll2D.get();
}

void Collectables::enableCollisions() {
    if (CircleCollider* own = collider()) own->setEnabled(true);
}

void Collectables::start() { coll2D = sceneObject().getComponent<CircleCollider>(); }

void Collectables::update() {
    if (!magnetized) return;
    Transform& place = transform();
    const Vector3 at = place.position();
    const Vector2 toCat{state->playerPositionX - at.x, state->playerPositionY - at.y};
    // The step is a share of the remaining gap, so the pull slows as it nears: at 0.02 s and
    // factor 10 it covers a fifth, 0.4 of a gap of 2.
    targetMagnetVector = toCat * (Time::deltaTime() * magenetSpeed);
    place.setPosition({at.x + targetMagnetVector.x, at.y + targetMagnetVector.y, at.z});
}

void Collectables::onContactEnter(Collider& other) {
    // Only the cat takes pickups. Two pickups never take each other, even when a
    // narrowing band or the magnet pushes them together.
    if (other.sceneObject().getComponent<Collectables>()) return;
    SceneObject& self = sceneObject();
    if (coinParticles && self.compareTag("openJawCoin")) {
        // Parented beside the pickup, not under it, so the burst is not destroyed along with it.
        instantiate(coinParticles, transform().position(), 0.0f, self.parent());
    }
    if (!self.compareTag("objectiveCoin")) {
        self.destroy();
    } else if (CircleCollider* own = collider()) {
        own->setEnabled(false);
    }
}

void Collectables::onTriggerEnter(Collider& other) {
    const SceneObject& by = other.sceneObject();
    if (by.compareTag("jaw")) knockAway();
    if (by.compareTag("magnet")) magnetized = true;
}

void Collectables::knockAway() {
    if (CircleCollider* own = collider()) own->setEnabled(false);
    // A second jaw touch must not draw a new drift or start a second ease.
    if (pingBouncer) return;
    pingBouncer = true;
    rand = Random::range(minDrift, maxDrift);
    const Vector3 at = transform().position();
    // From (3, 2) with a drift of 1.5 the fall ends at (4.5, -6).
    pingTargetVector = {at.x + rand, fallToY};
    const Ref<SceneObject> self(sceneObject());
    const float z = at.z;
    Easing::EaseVector(
        Vector2{at.x, at.y}, pingTargetVector, fallSeconds, Ease::SineIn,
        [self, z](Vector2 v) {
            if (SceneObject* falling = self.get()) falling->transform().setPosition({v.x, v.y, z});
        },
        [self] {
            if (SceneObject* fallen = self.get()) fallen->destroy();
        });
}

} // namespace jp
