/*
 * Builds pickups and their particle bursts in code, from one table row or one look per kind. The
 * templates capture just the kind, so objects are made and sprites requested when a template is
 * called. An ordinary pickup carries its burst as a further template, and its animator drives the
 * frame component through clip events. A power placeholder takes a separate path: it holds the
 * templates of the seven power coins and has no picture, collider or animation of its own.
 */
#include "pickups/PickupTemplates.h"

#include <memory>
#include <string>

#include "pickups/Collectables.h"
#include "pickups/CollisionLayers.h"
#include "pickups/RandomPowerCoin.h"
#include "pickups/ReuseCoinAnimation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/base/Colour.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

namespace {

// One row per pickup kind. The coin name also selects the folder of the spin frames, so a gem and
// a key turned into a gem, which share a name, look alike.
struct Style {
    std::string_view objectName;
    std::string_view tag;
    std::string_view coinName;
    PickupTemplates::Burst burst;
    float radius; // world units, a little inside the drawn coin
};

using Burst = PickupTemplates::Burst;

// In PickupKind order.
constexpr Style styles[] = {
    {"coin", "coin", "coin_money", Burst::coin, 0.22f},
    {"gem", "10coins", "coin_gem", Burst::power, 0.25f},
    {"openJawCoin", "openJawCoin", "coin_open", Burst::openJaw, 0.27f},
    {"power_objective-coin", "objectiveCoin", "key_objective", Burst::key, 0.25f},
    // What turning a key into a gem changes: tag, picture and animation; name and burst stay.
    {"power_objective-coin", "10coins", "coin_gem", Burst::key, 0.25f},
    {"power_shield", "bubbleShieldCoin", "coin_bubble", Burst::power, 0.27f},
    {"power_slow", "slowDownCoin", "coin_slow", Burst::power, 0.27f},
    {"power_speed", "speedBurstCoin", "coin_faster", Burst::power, 0.27f},
    {"power_magnet", "magnetCoin", "coin_magnet", Burst::power, 0.27f},
    {"power_freeze", "freezeCoin", "coin_freeze", Burst::power, 0.27f},
    {"power_warp", "coinWarpCoin", "coin_warp", Burst::power, 0.27f},
    {"power_random", "Untagged", "", Burst::power, 0.0f},
};

// The kind's numeric value is the row index, so a new kind needs its row at the same position:
// keyAsGem has the value 4 and reads the fifth row.
const Style& styleOf(PickupKind kind) { return styles[static_cast<size_t>(kind)]; }

// Below the jaws (10 and up), so a pickup knocked off the playfield falls behind them.
constexpr int pickupOrder = 5;
constexpr int burstOrder = 6;

// The looping spin: an event per frame time calls the pickup's nextFrame().
constexpr int spinEvents = 12;

// Twelve events at 0, 1/12, ... 11/12 s fill a clip one second long, so the step from the last
// event back to the first is as long as the others.
std::shared_ptr<AnimationClip> spinClip(const Ref<ReuseCoinAnimation>& frames) {
    auto clip = std::make_shared<AnimationClip>("coinSpinAnimation",
                                                PickupTemplates::spinFrameTime * spinEvents, true);
    for (int i = 0; i < spinEvents; ++i) {
        clip->addEvent(PickupTemplates::spinFrameTime * static_cast<float>(i), [frames] {
            // The Ref is checked at each event in case the component is gone by then.
            if (ReuseCoinAnimation* animation = frames.get()) animation->nextFrame();
        });
    }
    return clip;
}

// The first spin frame, so that a fresh pickup is drawn before its animation starts.
std::shared_ptr<Sprite> firstFrame(std::string_view coinName) {
    return Resources::load<Sprite>("coins/" + std::string(coinName) + "/1x/1@1x");
}

// The Collectables gives the placeholder an entry in its pattern's list, which the power coin
// later takes over.
SceneObject& buildPlaceholder(SceneObject* parent) {
    SceneObject& object = SceneObject::create(std::string(styleOf(PickupKind::powerPlaceholder).objectName), parent);
    object.addComponent<Collectables>();
    object.addComponent<RandomPowerCoin>().PowerCoins = PickupTemplates::powerCoins();
    return object;
}

SceneObject& buildPickup(PickupKind kind, SceneObject* parent) {
    const Style& style = styleOf(kind);
    SceneObject& object = SceneObject::create(std::string(style.objectName), parent);
    object.setTag(std::string(style.tag));

    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    renderer.setSprite(firstFrame(style.coinName));
    renderer.setSortingOrder(pickupOrder);

    CircleCollider& collider = object.addComponent<CircleCollider>();
    collider.radius = style.radius;
    collider.setLayer(CollisionLayers::pickups, CollisionLayers::pickupsMeet);
    // Off until the pattern's placer has put the pickup in place.
    collider.setEnabled(false);

    // This is a template, not a built effect: making a pickup creates no particle system.
    object.addComponent<Collectables>().coinParticles = PickupTemplates::burst(style.burst);

    Animator& spin = object.addComponent<Animator>();
    ReuseCoinAnimation& frames = object.addComponent<ReuseCoinAnimation>();
    frames.coinName = std::string(style.coinName);
    // The clip reaches the frames through a Ref to the sibling component, so that component has to
    // be added before the clip is made.
    spin.addState("spin", spinClip(Ref<ReuseCoinAnimation>(frames)));
    return object;
}

struct BurstLook {
    int count;
    ParticleSystem::Range speed;
    ParticleSystem::Range lifetime;
    ParticleSystem::Range size;
    Colour colour;
};

BurstLook lookOf(Burst kind) {
    switch (kind) {
    case Burst::coin: return {8, {1.0f, 2.5f}, {0.25f, 0.45f}, {0.08f, 0.15f}, Colour{1.0f, 0.82f, 0.25f, 1.0f}};
    case Burst::openJaw: return {24, {2.0f, 5.0f}, {0.5f, 0.9f}, {0.12f, 0.25f}, Colour{0.35f, 0.95f, 0.6f, 1.0f}};
    case Burst::power: return {16, {1.5f, 3.5f}, {0.35f, 0.6f}, {0.1f, 0.2f}, Colour{0.85f, 0.75f, 1.0f, 1.0f}};
    case Burst::key: return {10, {1.0f, 2.5f}, {0.3f, 0.5f}, {0.08f, 0.16f}, Colour{0.85f, 0.88f, 0.95f, 1.0f}};
    }
    // Reached just for a value outside the enum, since each named burst returns from the switch.
    return {8, {1.0f, 2.0f}, {0.3f, 0.5f}, {0.1f, 0.1f}, Colour::white()};
}

SceneObject& buildBurst(Burst kind, SceneObject* parent) {
    const BurstLook look = lookOf(kind);
    SceneObject& object = SceneObject::create("coinParticles", parent);
    ParticleSystem& particles = object.addComponent<ParticleSystem>();
    // Leaves room for the whole burst at once: an open-jaw burst emits 24 particles and allows 24.
    particles.setMaxParticles(look.count);
    particles.setDuration(0.1f);
    particles.setLooping(false);
    particles.setBurstCount(look.count);
    // With no steady emission and no looping, the burst count alone decides how many particles
    // appear.
    particles.setEmissionRate(0.0f);
    particles.setStartSpeed(look.speed);
    particles.setStartLifetime(look.lifetime);
    particles.setStartSize(look.size);
    particles.setStartColour(look.colour);
    // Alpha 0 makes the end colour fully transparent, whatever colour the burst starts with.
    particles.setEndColour(Colour{1.0f, 1.0f, 1.0f, 0.0f});
    particles.setSprite(Resources::load<Sprite>("coins/spark@1x"));
    particles.setSortingOrder(burstOrder);
    return object;
}

} // namespace

PickupTemplates::Burst PickupTemplates::burstOf(PickupKind kind) { return styleOf(kind).burst; }

std::optional<PickupKind> PickupTemplates::kindOfPower(PowerCoinType power) {
    switch (power) {
    case PowerCoinType::shield: return PickupKind::shieldCoin;
    case PowerCoinType::gem: return PickupKind::gem;
    case PowerCoinType::slow: return PickupKind::slowCoin;
    case PowerCoinType::speed: return PickupKind::speedCoin;
    case PowerCoinType::magnet: return PickupKind::magnetCoin;
    case PowerCoinType::freeze: return PickupKind::freezeCoin;
    case PowerCoinType::warp: return PickupKind::warpCoin;
    case PowerCoinType::none: break;
    }
    // Reached for none and for a number outside the enum, so callers must be sure of the value or
    // check the result.
    return std::nullopt;
}

// The placeholder must not reach buildPickup, where its row would give it an empty coin name and a
// zero radius.
Template PickupTemplates::pickup(PickupKind kind) {
    if (kind == PickupKind::powerPlaceholder) {
        return [](SceneObject* parent) -> SceneObject& { return buildPlaceholder(parent); };
    }
    return [kind](SceneObject* parent) -> SceneObject& { return buildPickup(kind, parent); };
}

// The placeholder kind is not in this list, so a chosen power coin is never another placeholder.
std::vector<Template> PickupTemplates::powerCoins() {
    std::vector<Template> coins;
    coins.reserve(7);
    // The result is dereferenced unchecked, so each value from 1 to 7 must map to a kind. Value 1
    // lands at index 0, the order RandomPowerCoin relies on.
    for (int k = 1; k <= 7; ++k) coins.push_back(pickup(*kindOfPower(static_cast<PowerCoinType>(k))));
    return coins;
}

Template PickupTemplates::burst(Burst kind) {
    return [kind](SceneObject* parent) -> SceneObject& { return buildBurst(kind, parent); };
}

} // namespace jp
