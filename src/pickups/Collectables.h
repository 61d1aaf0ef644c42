#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/base/Ref.h"
#include "platform/engine/Template.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;

// The pickup's own side of the game (what it does to the counters is the cat's
// business): it vanishes when the cat takes it (a key only stops being solid), it is
// knocked off the bottom of the playfield when a closing jaw catches it, and it flies
// to the cat once the cat's magnet has reached it. On every pickup, whose object's tag
// says what it is ("coin", "10coins", "openJawCoin", "objectiveCoin", the power-coin
// tags).
class Collectables : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: the pickup's height within the band between the jaws, 0..100.
    float percentageOfHeightInPattern = 0.0f;
    // Authoring data: the pickup's burst effect (played only for an open-jaw coin).
    Template coinParticles;
    // The speed factor of the magnet pull.
    float magenetSpeed = 10.0f;
    // The pickup's own collider, found when the pickup starts (or first needed).
    Ref<CircleCollider> coll2D;
    // The magnet has reached this pickup; stays set for the pickup's life.
    bool magnetized = false;
    // The knock-away has started.
    bool pingBouncer = false;
    // The knock-away's drawn rightward drift (1.0..2.5) and its end point.
    float rand = 0.0f;
    Vector2 pingTargetVector{};
    // The magnet's pull of the current frame (world units).
    Vector2 targetMagnetVector{};

    // Switches the pickup's collider on. Pickups are made with it off; their pattern
    // calls this once its placer has put them in place (CoinPatterns::enablePlacedPickups),
    // so nothing touches them before.
    void enableCollisions();

    void start() override;
    // Pulls a magnetized pickup towards the cat.
    void update() override;
    // The cat took it: the open-jaw coin leaves its burst; all but a key are removed.
    void onContactEnter(Collider& other) override;
    // "jaw": knocked away; "magnet": magnetized.
    void onTriggerEnter(Collider& other) override;

private:
    CircleCollider* collider();
    void knockAway();
};

} // namespace jp
