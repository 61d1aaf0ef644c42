/*
 * Builds the HUD canvas with its counters and connects them to the Hud component, which receives
 * the texts, the animator and the particle spawners for coins and gems. The spawners sit on the
 * counter icons and share the scene's camera and resolution fitting, which the game-over summary
 * receives as well. The controller gets the finished HUD at the end.
 */
#include "scenes/GameSceneBuilder.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "core/ResolutionCompensation.h"
#include "core/uiParticleSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "core/GameOverSummary.h"
#include "scenes/SceneHud.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// The bursts take the colours of their counters' icons.
constexpr Colour gold = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr Colour cyan = Colour::fromBytes(0x5e, 0xf0, 0xff);

// The burst is a world object while the icon belongs to the canvas, so the spawner needs both the
// camera and the fitting to place one over the other.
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

// The camera object must already carry a Camera, and the controller's object a
// ResolutionCompensation. The game's profile and game-over summary are read here too, so they have
// to be set beforehand; without a summary that step is skipped.
void GameSceneBuilder::hud(SceneObject& camera, const Controller& controller) {
    SceneObject& object = SceneObject::create("HUD");
    // Above the bite flash, whose canvas sorts at 8, so the wash does not tint the counters.
    object.addComponent<Canvas>().setSortingOrder(10);
    const SceneHud::Counters counters = SceneHud::counters(object);

    Hud& hud = object.addComponent<Hud>();
    hud.profile = controller.game.profile;
    Animator& animator = object.addComponent<Animator>();
    addHudStates(animator);
    hud.coinsCollectedText = counters.coins;
    hud.gemsCollectedText = counters.gems;
    hud.infCollectedText = counters.inf;
    hud.hudAnimator = animator;
    Camera& view = *camera.getComponent<Camera>();
    ResolutionCompensation& fitting = *controller.object.getComponent<ResolutionCompensation>();
    hud.coinParticleSpawner = spawner(counters.coinIcon, view, fitting, counterBurst("Coin Burst", "particles/star@1x", gold));
    hud.gemParticleSpawner = spawner(counters.gemIcon, view, fitting, counterBurst("Gem Burst", "particles/spark@1x", cyan));
    // The game-over banner's burst is a world burst too, placed through the same camera.
    if (GameOverSummary* summary = controller.game.gameOverSummary.get()) {
        summary->cam = view;
        summary->fitting = fitting;
    }

    controller.game.mainHUD = object;
}

} // namespace jp
