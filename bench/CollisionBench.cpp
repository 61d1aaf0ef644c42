#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "app/AppPaths.h"
#include "pickups/Collectables.h"
#include "pickups/CollisionLayers.h"
#include "pickups/PickupTemplates.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"

namespace jp {
namespace {

// The game's cat body and coins, as the scene and the pickup templates make them (the
// coins on their own layer, which meets the cat's).
constexpr float catRadius = 0.4f;
constexpr float coinRadius = 0.22f;
// Closer than a coin's width, so that each coin touches its neighbours, as a narrowing
// band or the magnet packs them; no coin touches the cat, so none is taken.
constexpr float spacing = 0.4f;

// One collision pass with `pickups` coins packed in a square block around the cat: each
// frame the block scrolls a little, as patterns do, so every shape is placed afresh.
void BM_CollisionPassWithPickups(benchmark::State& state) {
    const int pickups = static_cast<int>(state.range(0));
    Log::setMinimumLevel(LogLevel::Warning);
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    Engine engine;
    engine.step(1.0f / 60.0f);

    SceneObject& cat = SceneObject::create("Player Cat");
    CircleCollider& body = cat.addComponent<CircleCollider>();
    body.radius = catRadius;
    body.setLayer(CollisionLayers::cat, CollisionLayers::catMeets);

    SceneObject& block = SceneObject::create("pattern");
    const Template coin = PickupTemplates::pickup(PickupKind::coin);
    const float clear = catRadius + coinRadius;
    int side = 1;
    while (side * side < pickups + 4 * static_cast<int>(clear * clear / (spacing * spacing)) + 4) side += 2;
    int placed = 0;
    for (int row = 0; row < side && placed < pickups; ++row) {
        for (int column = 0; column < side && placed < pickups; ++column) {
            const float x = static_cast<float>(column - side / 2) * spacing;
            const float y = static_cast<float>(row - side / 2) * spacing;
            if (std::hypot(x, y) <= clear + 0.05f) continue;
            SceneObject* copy = instantiate(coin, {x, y, 0.0f}, 0.0f, &block);
            copy->getComponent<Collectables>()->enableCollisions();
            ++placed;
        }
    }

    PhysicsWorld& physics = engine.physics();
    physics.step(); // the coins' first contacts with each other
    float drift = 0.01f;
    for (auto _ : state) {
        block.transform().translate({drift, 0.0f, 0.0f});
        drift = -drift;
        physics.step();
    }
    state.counters["pickups"] = static_cast<double>(placed);
}
BENCHMARK(BM_CollisionPassWithPickups)
    ->ArgName("pickups")
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace jp
