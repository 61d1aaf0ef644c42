/*
 * Builds the game scene's effect and helper objects as Templates: callables that make a fresh
 * object under the given parent each time they run. Pictures are fetched once, when a template is
 * made, and shared by the objects it builds. The particle bursts fill in a BurstLook and leave the
 * construction to burst(), while the rocket, key, guide lines and puff assemble their own objects.
 * templates() hands most of them to the game controller and the cat, and needs the game's state to
 * be set first, because two of them keep a reference to it.
 */
#include "scenes/GameSceneBuilder.h"

#include <memory>

#include "core/GameController.h"
#include "core/TutorialLinesDisplay.h"
#include "effects/destroyParticlesOnComplete.h"
#include "pickups/Collectables.h"
#include "pickups/PickupTemplates.h"
#include "player/PlayerCatController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/SceneWidgets.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr Colour fadeOut{1.0f, 1.0f, 1.0f, 0.0f};
// The rocket's smoke sorts one below this, at 34, so the body covers its own trail; the guide
// lines at 45 draw over both.
constexpr int rocketOrder = 35;
constexpr int guideOrder = 45;

// The end colour has zero alpha, so the stars redden and fade out together. Angle, arc, radius and
// gravity stay at BurstLook's defaults. feel() later wraps this template to add the bite's
// feedback to each burst.
Template collisionParticles() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/star@1x";
    look.colour = Colour::fromBytes(0xff, 0xe6, 0x8a);
    look.endColour = Colour::fromBytes(0xff, 0x5a, 0x1f, 0);
    look.count = 22;
    look.speed = {2.5f, 6.0f};
    look.lifetime = {0.4f, 0.8f};
    look.size = {0.18f, 0.36f};
    return GameSceneBuilder::burst("Collision Particles", look);
}

// Strong gravity turns the spray into falling debris: a chip thrown straight up at 6 stops after 6
// / 12 = 0.5 seconds and is back at its starting height after 1 second, within the longest
// lifetime of 1.3.
Template brokenTeeth() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/tooth_chip@1x";
    look.count = 10;
    look.speed = {3.0f, 6.5f};
    look.lifetime = {0.8f, 1.3f};
    look.size = {0.2f, 0.35f};
    look.radius = 2.0f;
    look.gravity = {0.0f, -12.0f};
    return GameSceneBuilder::burst("Broken Teeth", look);
}

// Yellow streaks blown back past the cat.
Template speedParticles() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/spark@1x";
    look.colour = Colour::fromBytes(0xff, 0xd8, 0x4a);
    look.endColour = fadeOut;
    look.count = 16;
    look.speed = {6.0f, 10.0f};
    look.lifetime = {0.3f, 0.6f};
    look.angle = 180.0f;
    // The narrow arc keeps the streaks together in one direction. Speed and lifetime set their
    // reach: from 6 x 0.3 = 1.8 units up to 10 x 0.6 = 6 units.
    look.arc = 40.0f;
    look.radius = 0.5f;
    return GameSceneBuilder::burst("Speed Particles", look);
}

// Pale blue flakes drifting down around the cat.
Template slowParticles() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/spark@1x";
    look.colour = Colour::fromBytes(0x9f, 0xdc, 0xf5);
    look.endColour = fadeOut;
    look.count = 16;
    look.speed = {0.4f, 1.2f};
    look.lifetime = {0.8f, 1.4f};
    look.radius = 0.8f;
    look.gravity = {0.0f, -1.0f};
    return GameSceneBuilder::burst("Slow Particles", look);
}

// The rocket of the jaws' destroy sequence, trailing smoke; the controller flies it and
// removes it when it arrives.
Template bulletRocket() {
    auto sprite = SceneWidgets::sprite("world/rocket@1x");
    auto smoke = SceneWidgets::sprite("particles/smoke@1x");
    return [sprite, smoke](SceneObject* parent) -> SceneObject& {
        SceneObject& rocket = SceneObject::create("Rocket", parent);
        SpriteRenderer& body = rocket.addComponent<SpriteRenderer>();
        body.setSprite(sprite);
        body.setSortingOrder(rocketOrder);
        // A child of the rocket, so the emitter follows its flight and goes when the rocket is
        // removed.
        SceneObject& trail = SceneObject::create("Trail", &rocket);
        trail.transform().setLocalPosition({0.0f, -0.4f, 0.0f});
        ParticleSystem& puffs = trail.addComponent<ParticleSystem>();
        // Room to spare: 40 puffs a second living at most 0.5 seconds means about 20 alive at
        // once, so the cap does not thin the trail.
        puffs.setMaxParticles(32);
        puffs.setLooping(true);
        puffs.setBurstCount(0);
        puffs.setEmissionRate(40.0f);
        puffs.setStartLifetime({0.3f, 0.5f});
        puffs.setStartSpeed({0.5f, 1.5f});
        puffs.setStartSize({0.15f, 0.3f});
        puffs.setEndColour(fadeOut);
        // Puffs stay where they were emitted. In local space they would travel along with the
        // rocket and leave no trail behind it.
        puffs.setWorldSpace(true);
        puffs.setSprite(smoke);
        puffs.setSortingOrder(rocketOrder - 1);
        return rocket;
    };
}

// A key, already solid: it has no pattern to place it.
Template debugKey(GameState& state) {
    Template key = PickupTemplates::pickup(PickupKind::key);
    // The pickup template is copied into the closure, but the state is held by reference and must
    // outlive every use of this template.
    return [key, &state](SceneObject* parent) -> SceneObject& {
        SceneObject& made = key(parent);
        if (auto* pickup = made.getComponent<Collectables>()) {
            pickup->state = &state;
            pickup->enableCollisions();
        }
        return made;
    };
}

// The tutorial's guide lines: a dashed mark across the jaw's target and a line from it
// to the jaw, whose length the display keeps at the distance left.
Template tutorialLines(GameState& state) {
    auto horizontal = SceneWidgets::sprite("tutorial/guide_horizontal@1x");
    auto vertical = SceneWidgets::sprite("tutorial/guide_vertical@1x");
    return [horizontal, vertical, &state](SceneObject* parent) -> SceneObject& {
        SceneObject& root = SceneObject::create("Tutorial Lines", parent);
        SceneObject& across = SceneObject::create("Horizontal Line", &root);
        SpriteRenderer& mark = across.addComponent<SpriteRenderer>();
        mark.setSprite(horizontal);
        mark.setSize({2.4f, 0.14f});
        mark.setSortingOrder(guideOrder);
        SceneObject& up = SceneObject::create("Vertical Line", &root);
        SpriteRenderer& line = up.addComponent<SpriteRenderer>();
        line.setSprite(vertical);
        // It grows from the mark towards the jaw.
        line.setPivot({0.5f, 0.0f});
        // Zero length until the display sets one, so no stray line shows before the first distance
        // is known.
        line.setSize({0.08f, 0.0f});
        line.setSortingOrder(guideOrder);

        TutorialLinesDisplay& display = root.addComponent<TutorialLinesDisplay>();
        display.state = &state;
        display.horizontalTransform = across;
        display.horizontalSprite = mark;
        display.verticalSprite = line;
        return root;
    };
}

} // namespace

// Shared by all the one-shot bursts, including those of the other scene builders. The look is
// copied into the template, so a caller's local BurstLook may go out of scope. An empty sprite
// path gives a null sprite instead of a lookup.
Template GameSceneBuilder::burst(std::string name, const BurstLook& look) {
    auto sprite = look.spritePath.empty() ? nullptr : SceneWidgets::sprite(look.spritePath);
    return [name = std::move(name), look, sprite](SceneObject* parent) -> SceneObject& {
        SceneObject& object = SceneObject::create(name, parent);
        ParticleSystem& particles = object.addComponent<ParticleSystem>();
        // The cap equals the burst count, so the whole burst fits and nothing more can be alive.
        particles.setMaxParticles(look.count);
        // Lasts as long as the longest-lived particle: a lifetime of 0.4 to 0.8 gives a duration
        // of 0.8.
        particles.setDuration(look.lifetime.max);
        particles.setBurstCount(look.count);
        particles.setStartColour(look.colour);
        particles.setEndColour(look.endColour);
        particles.setStartSpeed(look.speed);
        particles.setStartLifetime(look.lifetime);
        particles.setStartSize(look.size);
        particles.setShapeAngle(look.angle);
        particles.setShapeArc(look.arc);
        particles.setShapeRadius(look.radius);
        particles.setGravity(look.gravity);
        particles.setSprite(sprite);
        particles.setSortingOrder(look.sortingOrder);
        object.addComponent<destroyParticlesOnComplete>().particles = particles;
        return object;
    };
}

// Must run before feel(), which copies collisionParticles and replaces it with a wrapper. Run
// afterwards, this would overwrite the wrapper and lose the bite's shake, flash and chips.
void GameSceneBuilder::templates(GameController& game, PlayerCatController& cat) {
    game.collisionParticles = collisionParticles();
    game.brokenTeeth = brokenTeeth();
    game.bulletRocket = bulletRocket();
    game.DEBUG_spawnkey = debugKey(*game.state);
    game.tutDisplay = tutorialLines(*game.state);
    cat.speedParticles = speedParticles();
    cat.slowParticles = slowParticles();
}

Template GameSceneBuilder::noFuelPuff() {
    auto sprite = SceneWidgets::sprite("ui/puff@1x");
    return [sprite](SceneObject* parent) -> SceneObject& {
        SceneObject& puff = SceneObject::create("No Fuel Puff", parent);
        SceneWidgets::pin(puff, {0.5f, 0.5f}, {}, {160.0f, 120.0f});
        Image& image = puff.addComponent<Image>();
        image.setSprite(sprite);
        // Purely visual, so it must not catch presses meant for what lies beneath it.
        image.setRaycastTarget(false);
        // It swells and fades over the gauge, then takes itself away.
        auto clip = std::make_shared<AnimationClip>("puff", 0.8f);
        // The clip is built anew for each puff because its last event refers to that one object.
        // The Ref is checked when the event fires, so a puff already destroyed by other means is
        // left alone.
        const Ref<SceneObject> self(puff);
        // Most of the swelling comes in the first 0.3 seconds, at full opacity; the remaining 0.5
        // seconds grow it slowly from 1.3 to 1.7 while it fades.
        clip->keyScale("", {{0.0f, {0.3f, 0.3f, 1.0f}}, {0.3f, {1.3f, 1.3f, 1.0f}}, {0.8f, {1.7f, 1.7f, 1.0f}}})
            .keyColour("", {{0.0f, Colour::white()}, {0.3f, Colour::white()}, {0.8f, fadeOut}})
            .addEvent(0.8f, [self] {
                if (SceneObject* object = self.get()) object->destroy();
            });
        puff.addComponent<Animator>().addState("puff", clip);
        return puff;
    };
}

} // namespace jp
