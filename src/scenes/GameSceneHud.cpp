#include "scenes/GameSceneBuilder.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "core/ResolutionCompensation.h"
#include "effects/uiParticleSpawner.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameAreaFill.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

constexpr Vector2 counterSize{300.0f, 100.0f};
constexpr Vector2 iconSize{110.0f, 110.0f};
// The bursts take the colours of their counters' icons.
constexpr Colour gold = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr Colour cyan = Colour::fromBytes(0x5e, 0xf0, 0xff);

struct Counter {
    Text& count;
    SceneObject& icon;
};

// One counter: a pill with its currency's icon on the left end and the number after it.
Counter counter(SceneObject& parent, const char* name, const char* iconPath, Vector2 anchor, Vector2 position) {
    SceneObject& pill = SceneWidgets::child(parent, name, anchor, position, counterSize);
    SceneWidgets::picture(pill, "ui/hud_pill@1x");
    SceneObject& icon = SceneWidgets::child(pill, std::string(name) + " Icon", {0.0f, 0.5f}, {-20.0f, 0.0f}, iconSize);
    SceneWidgets::picture(icon, iconPath);
    SceneObject& number = SceneObject::create(std::string(name) + " Count", &pill);
    RectTransform& numberRect = SceneWidgets::fill(number);
    numberRect.setSizeDelta({-110.0f, 0.0f});
    numberRect.setAnchoredPosition({40.0f, 2.0f});
    Text& text = SceneWidgets::words(number, "0", 64, Colour::white(), true, HorizontalAlign::Left);
    return {text, icon};
}

uiParticleSpawner& spawner(SceneObject& icon, Camera& camera, ResolutionCompensation& fitting, Template burst) {
    uiParticleSpawner& spawn = icon.addComponent<uiParticleSpawner>();
    spawn.cam = camera;
    spawn.rescomp = fitting;
    spawn.particlesToSpawn = std::move(burst);
    return spawn;
}

Template counterBurst(const char* name, const char* sprite, Colour colour) {
    GameSceneBuilder::BurstLook look;
    look.spritePath = sprite;
    look.colour = colour;
    look.endColour = {1.0f, 1.0f, 1.0f, 0.0f};
    look.count = 16;
    look.speed = {2.0f, 4.5f};
    look.lifetime = {0.5f, 0.9f};
    look.size = {0.15f, 0.3f};
    look.gravity = {0.0f, -6.0f};
    return GameSceneBuilder::burst(name, look);
}

} // namespace

void GameSceneBuilder::hud(SceneObject& camera, const Controller& controller) {
    SceneObject& object = SceneObject::create("HUD");
    object.addComponent<Canvas>().setSortingOrder(10);
    SceneObject& counters = SceneObject::create("Counters", &object);
    SceneWidgets::fill(counters);
    // Up in the top jaw's gum on every screen shape, clear of the teeth.
    counters.addComponent<GameAreaFill>();

    // In this order: the controller takes the first three texts below the HUD as the
    // coin, gem and inf counters.
    const Counter coins = counter(counters, "Coin Counter", "ui/icon_coin@1x", {0.0f, 1.0f}, {60.0f, -40.0f});
    const Counter gems = counter(counters, "Gem Counter", "ui/icon_gem@1x", {0.0f, 1.0f}, {400.0f, -40.0f});
    const Counter inf = counter(counters, "Inf Counter", "ui/icon_inf@1x", {1.0f, 1.0f}, {-40.0f, -40.0f});

    Hud& hud = object.addComponent<Hud>();
    Animator& animator = object.addComponent<Animator>();
    addHudStates(animator);
    hud.coinsCollectedText = coins.count;
    hud.gemsCollectedText = gems.count;
    hud.infCollectedText = inf.count;
    hud.hudAnimator = animator;
    Camera& view = *camera.getComponent<Camera>();
    ResolutionCompensation& fitting = *controller.object.getComponent<ResolutionCompensation>();
    hud.coinParticleSpawner = spawner(coins.icon, view, fitting, counterBurst("Coin Burst", "particles/star@1x", gold));
    hud.gemParticleSpawner = spawner(gems.icon, view, fitting, counterBurst("Gem Burst", "particles/spark@1x", cyan));

    controller.game.mainHUD = object;
}

} // namespace jp
