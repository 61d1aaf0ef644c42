#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/AppPaths.h"
#include "pickups/Collectables.h"
#include "pickups/CollisionLayers.h"
#include "pickups/PickupTemplates.h"
#include "platform/base/Log.h"
#include "platform/base/Vector2.h"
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

// One collision pass with `pickups` coins packed around the cat, ring by ring: each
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
    // The grid's cells nearest the cat, leaving out those a coin there would touch it from.
    const float clear = catRadius + coinRadius + 0.05f;
    const int reach = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pickups)))) + 2;
    std::vector<Vector2> cells;
    for (int row = -reach; row <= reach; ++row) {
        for (int column = -reach; column <= reach; ++column) {
            const Vector2 at{static_cast<float>(column) * spacing, static_cast<float>(row) * spacing};
            if (std::hypot(at.x, at.y) > clear) cells.push_back(at);
        }
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](Vector2 a, Vector2 b) { return std::hypot(a.x, a.y) < std::hypot(b.x, b.y); });
    for (int i = 0; i < pickups; ++i) {
        SceneObject* copy = instantiate(coin, {cells[i].x, cells[i].y, 0.0f}, 0.0f, &block);
        copy->getComponent<Collectables>()->enableCollisions();
    }

    PhysicsWorld& physics = engine.physics();
    physics.step(); // the first pass, in which every touching pair is new
    float drift = 0.01f;
    for (auto _ : state) {
        block.transform().translate({drift, 0.0f, 0.0f});
        drift = -drift;
        physics.step();
    }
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
