/*
 * Builds the cage shown during a game: its back and bars, a trapped kitten with separate paws, and
 * the template and positions for its padlocks. The parts are made first and then handed to
 * CatPrison and CageWiring, which drive them during the game. Motion comes from animation clips
 * whose events call back into the components, through Refs that are tested before use. Drawing
 * order runs from cageOrder upwards: back, kitten, bars, paws, padlocks, particles.
 */
#include "scenes/GameSceneBuilder.h"

#include <memory>
#include <string>

#include "audio/oneshotAudio.h"
#include "cats/SpriteQuality.h"
#include "core/GameController.h"
#include "pickups/CatPrison.h"
#include "pickups/Padlock.h"
#include "pickups/ReuseTrappedKittenAnimation.h"
#include "pickups/TrappedKitten.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/base/Ref.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "pickups/CageWiring.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

using Clip = std::shared_ptr<AnimationClip>;

// Over the jaws and the patterns, under the HUD (which is drawn after the world).
constexpr int cageOrder = 60;
// The cage's centre from the screen's top-right corner: clear of the gem counter, over
// the top jaw's gum, where the inf counter sits on the other screens.
constexpr Vector2 cornerInset{1.05f, 1.1f};
// The cage's pictures are drawn this much larger; padlocks are placed in world units.
constexpr float cageScale = 1.25f;
// Both the length of a padlock's unlock clip and the wiring's escapeDelay, so the two stay in step
// when it changes.
constexpr float unlockSeconds = 0.7f;
// The escape clip's length and the moment of its last event. It must stay beyond 1.3 seconds, when
// the kitten has finished fading.
constexpr float escapeSeconds = 1.5f;
constexpr Colour clearWhite{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Colour heartPink = Colour::fromBytes(0xff, 0x8f, 0xb1);
constexpr Colour sparkGold = Colour::fromBytes(0xff, 0xd8, 0x4a);
// Where the kitten sits and its paws hold the bars' rail, from the cage's centre.
constexpr Vector3 kittenAt{0.0f, -0.2f, 0.0f};
// The same -0.36 as the rail in padlockLayouts, but left unscaled, because the cage object's own
// scale is applied to it.
constexpr Vector3 pawsOnRail{0.0f, -0.36f, 0.0f};

// `path` "" leaves the picture to be chosen at run time.
SpriteRenderer& picture(SceneObject& object, const char* path, int order) {
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    if (*path) renderer.setSprite(SceneWidgets::sprite(path));
    renderer.setSortingOrder(order);
    return renderer;
}

// Padlocks hang on the rim in a row; five and six take a second row on the rail.
std::vector<Vector2Array> padlockLayouts() {
    constexpr float rim = -0.62f * cageScale;
    constexpr float rail = -0.36f * cageScale;
    constexpr float s = cageScale;
    return {
        {{{-0.2f * s, rim}, {0.2f * s, rim}}},
        {{{-0.38f * s, rim}, {0.0f, rim}, {0.38f * s, rim}}},
        {{{-0.54f * s, rim}, {-0.18f * s, rim}, {0.18f * s, rim}, {0.54f * s, rim}}},
        {{{-0.38f * s, rim}, {0.0f, rim}, {0.38f * s, rim}, {-0.2f * s, rail}, {0.2f * s, rail}}},
        {{{-0.38f * s, rim}, {0.0f, rim}, {0.38f * s, rim}, {-0.38f * s, rail}, {0.0f, rail}, {0.38f * s, rail}}},
    };
}

// One padlock: a lock of body and shackle that, on "unlock", springs its shackle, pops,
// drops and fades, and at the end takes itself away.
Template padlockTemplate(oneshotAudio& sounds) {
    // The sprites are fetched once and captured, so making a padlock during a game needs no
    // further lookup.
    auto body = SceneWidgets::sprite("cage/padlock_body@1x");
    auto shackle = SceneWidgets::sprite("cage/padlock_shackle@1x");
    const Ref<oneshotAudio> click(sounds);
    // Captures by value, since the template is kept by the prison and runs long after this
    // function has returned.
    return [body, shackle, click](SceneObject* parent) -> SceneObject& {
        SceneObject& root = SceneObject::create("Padlock", parent);
        Padlock& padlock = root.addComponent<Padlock>();
        SceneObject& lock = SceneObject::create("Lock", &root);
        SceneObject& shackleObject = SceneObject::create("Shackle", &lock);
        // The shackle's resting height. Both clips below key the same 0.16, so a change here must
        // be made there too or the shackle will jump.
        shackleObject.transform().setLocalPosition({0.0f, 0.16f, 0.0f});
        SpriteRenderer& shackleRenderer = shackleObject.addComponent<SpriteRenderer>();
        shackleRenderer.setSprite(shackle);
        // One below the body, so that the shackle's legs disappear behind it.
        shackleRenderer.setSortingOrder(cageOrder + 4);
        SceneObject& bodyObject = SceneObject::create("Body", &lock);
        SpriteRenderer& bodyRenderer = bodyObject.addComponent<SpriteRenderer>();
        bodyRenderer.setSprite(body);
        bodyRenderer.setSortingOrder(cageOrder + 5);

        // A clip of no length that just holds the resting pose until the trigger comes.
        auto locked = std::make_shared<AnimationClip>("padlock_locked", 0.0f);
        locked->keyPosition("Lock", {{0.0f, {}}}).keyPosition("Lock/Shackle", {{0.0f, {0.0f, 0.16f, 0.0f}}});
        auto unlock = std::make_shared<AnimationClip>("padlock_unlock", unlockSeconds);
        const Ref<Padlock> self(padlock);
        // The stages overlap: the shackle springs up 0.1 by 0.12 seconds, the lock swells to 1.3
        // at 0.15 and is back to size at 0.3, then it drops 0.9 until 0.7 while fading from 0.35.
        // Scale and position are keyed on "Lock" so that body and shackle move as one; colour is
        // keyed on each of the two, as they have their own renderers.
        unlock->keyPosition("Lock/Shackle", {{0.0f, {0.0f, 0.16f, 0.0f}}, {0.12f, {0.0f, 0.26f, 0.0f}}})
            .keyScale("Lock", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.15f, {1.3f, 1.3f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}})
            .keyPosition("Lock", {{0.0f, {}}, {0.3f, {}}, {unlockSeconds, {0.0f, -0.9f, 0.0f}}})
            .keyColour("Lock/Body", {{0.0f, Colour::white()}, {0.35f, Colour::white()}, {unlockSeconds, clearWhite}})
            .keyColour("Lock/Shackle",
                       {{0.0f, Colour::white()}, {0.35f, Colour::white()}, {unlockSeconds, clearWhite}})
            .addEvent(0.0f,
                      [click] {
                          if (oneshotAudio* sound = click.get()) sound->playOneShot("qz_sfx_cats_padlock");
                      })
            .addEvent(unlockSeconds, [self] {
                // Fires at the clip's end, when the lock is fully transparent, so its removal is
                // not seen.
                if (Padlock* p = self.get()) p->destroyPadlockAnimCallback();
            });
        Animator& animator = root.addComponent<Animator>();
        animator.addState("padlock_locked", locked);
        animator.addState("padlock_unlock", unlock);
        // There is no way back to the locked state: an opened padlock is not used again.
        animator.addTransition("padlock_locked", "padlock_unlock", "unlock");
        return root;
    };
}

// Hangs below the moving "Kitten" object, so the hearts come from wherever the leap has carried
// it. With 8 a second living at most 1 second, about 8 are alive at once, well below the limit of
// 16.
ParticleSystem& hearts(SceneObject& kitten) {
    SceneObject& object = SceneObject::create("Hearts", &kitten);
    ParticleSystem& particles = object.addComponent<ParticleSystem>();
    particles.setPlayOnAwake(false);
    // The escape goes on for 1.2 seconds after its hearts event, longer than the 1 second
    // duration, so a single pass would run dry before the end.
    particles.setLooping(true);
    particles.setDuration(1.0f);
    particles.setMaxParticles(16);
    particles.setEmissionRate(8.0f);
    particles.setStartSpeed({0.4f, 0.9f});
    particles.setStartLifetime({0.6f, 1.0f});
    particles.setStartSize({0.12f, 0.22f});
    particles.setShapeAngle(90.0f);
    particles.setShapeArc(70.0f);
    particles.setShapeRadius(0.15f);
    particles.setStartColour(heartPink);
    particles.setEndColour(clearWhite);
    // Hearts already released stay where they are instead of being dragged along with the kitten.
    particles.setWorldSpace(true);
    particles.setSprite(SceneWidgets::sprite("particles/heart@1x"));
    particles.setSortingOrder(cageOrder + 6);
    return particles;
}

ParticleSystem& jailbreak(SceneObject& cage) {
    SceneObject& object = SceneObject::create("Jailbreak", &cage);
    ParticleSystem& particles = object.addComponent<ParticleSystem>();
    particles.setPlayOnAwake(false);
    particles.setDuration(0.6f);
    particles.setMaxParticles(18);
    // Equal to the particle limit above, so the whole burst fits; raise both together.
    particles.setBurstCount(18);
    particles.setStartSpeed({1.5f, 3.0f});
    particles.setStartLifetime({0.4f, 0.7f});
    particles.setStartSize({0.12f, 0.24f});
    particles.setShapeRadius(0.3f);
    particles.setStartColour(sparkGold);
    particles.setEndColour(clearWhite);
    particles.setSprite(SceneWidgets::sprite("particles/star@1x"));
    particles.setSortingOrder(cageOrder + 6);
    return particles;
}

// The kitten sits and bobs behind the bars with its paws on the rail; escaping, it lets
// go, leaps out to the left, leaves hearts behind and fades; the end traps the next one.
void addKittenStates(Animator& animator, TrappedKitten& kitten, ReuseTrappedKittenAnimation& sprites) {
    // Loops for as long as the kitten is trapped. Scale, colour and the paws are keyed although
    // they do not change here: the escape leaves the kitten transparent and the paws off, and
    // these keys restore them for the next one.
    auto idle = std::make_shared<AnimationClip>("trapped_kitten_idle", 2.0f, true);
    idle->keyPosition("Kitten", {{0.0f, {}}, {1.0f, {0.0f, 0.03f, 0.0f}}, {2.0f, {}}})
        .keyScale("Kitten", {{0.0f, {1.0f, 1.0f, 1.0f}}})
        .keyColour("Kitten", {{0.0f, Colour::white()}})
        .keyActive("Paws", {{0.0f, true}});
    auto escape = std::make_shared<AnimationClip>("trapped_kitten_escape", escapeSeconds);
    const Ref<TrappedKitten> trapped(kitten);
    const Ref<ReuseTrappedKittenAnimation> pictures(sprites);
    // The leap peaks at 0.3 seconds and lands 1.8 to the left at 1.2, which the cage's scale makes
    // 2.25. The fade runs from 0.9 to 1.3, so the kitten vanishes as it comes down. The paws go at
    // once, since they stay on the rail and do not follow the leap.
    escape->keyActive("Paws", {{0.0f, false}})
        .keyPosition("Kitten", {{0.0f, {}},
                                {0.3f, {0.0f, 0.45f, 0.0f}},
                                {0.7f, {-0.9f, 0.35f, 0.0f}},
                                {1.2f, {-1.8f, -0.5f, 0.0f}}})
        .keyScale("Kitten", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.3f, {1.15f, 1.15f, 1.0f}}, {0.7f, {1.0f, 1.0f, 1.0f}}})
        .keyColour("Kitten", {{0.0f, Colour::white()}, {0.9f, Colour::white()}, {1.3f, clearWhite}})
        .addEvent(0.0f,
                  [pictures] {
                      // At the very start, so the whole leap shows the freed picture.
                      if (ReuseTrappedKittenAnimation* p = pictures.get()) p->setFreedKittenSprite();
                  })
        .addEvent(0.3f,
                  [trapped] {
                      if (TrappedKitten* k = trapped.get()) k->playHeartParticles();
                  })
        .addEvent(escapeSeconds, [trapped] {
            // Comes 0.2 seconds after the fade is complete, so whatever changes for the next
            // kitten is not seen on this one.
            if (TrappedKitten* k = trapped.get()) k->kittenFreedCallback();
        });
    animator.addState("trapped_kitten_idle", idle);
    animator.addState("trapped_kitten_escape", escape);
    // No transition joins the two states here; the prison is given the animator for that.
    animator.setDefaultState("trapped_kitten_idle");
}

} // namespace

void GameSceneBuilder::cage(SceneObject& screens, GameController& game, oneshotAudio& sounds) {
    SceneObject& object = SceneObject::create("Cat Prison", &screens);
    // Enlarges the pictures and the local positions of everything below this object, clip keys
    // included.
    object.transform().setLocalScale({cageScale, cageScale, 1.0f});
    // First on the object: it places the cage and traps the first kitten before any
    // part of the cage starts.
    CageWiring& wiring = object.addComponent<CageWiring>();
    CatPrison& prison = object.addComponent<CatPrison>();
    wiring.state = game.state;
    prison.state = game.state;
    wiring.catPrison = prison;
    wiring.cornerInset = cornerInset;
    // The kitten's escape waits for as long as a padlock takes to open and fall.
    wiring.escapeDelay = unlockSeconds;

    SceneObject& back = SceneObject::create("Cage Back", &object);
    picture(back, "cage/cage_back@1x", cageOrder);

    SceneObject& kittenObject = SceneObject::create("Trapped Kitten", &object);
    kittenObject.transform().setLocalPosition(kittenAt);
    SceneObject& body = SceneObject::create("Kitten", &kittenObject);
    // Created without a sprite, as the paws are; both are filled from foundSprites at run time.
    SpriteRenderer& bodyRenderer = picture(body, "", cageOrder + 1);
    SceneObject& paws = SceneObject::create("Paws", &kittenObject);
    // The constant is measured from the cage's centre but the paws hang below the kitten's object,
    // so its offset is taken off: -0.36 + 0.2 = -0.16. They are a sibling of "Kitten", not a
    // child, which keeps them on the rail while the body bobs.
    paws.transform().setLocalPosition(pawsOnRail - kittenAt);
    SpriteRenderer& pawsRenderer = picture(paws, "", cageOrder + 3);
    TrappedKitten& kitten = kittenObject.addComponent<TrappedKitten>();
    kitten.catPrison = prison;
    kitten.gameController = game;
    kitten.heartParticles = hearts(body);
    ReuseTrappedKittenAnimation& sprites = kittenObject.addComponent<ReuseTrappedKittenAnimation>();
    sprites.kittenRenderer = bodyRenderer;
    sprites.pawsRenderer = pawsRenderer;
    // Only the pictures of the quality in use are decoded.
    const std::string quality = SpriteQuality::setAssetSize(SpriteQuality::qual);
    sprites.foundSprites = Resources::loadAll<Sprite>("trapped_kittens", [&quality](std::string_view stem) {
        return SpriteQuality::isForQuality(std::string(stem), quality);
    });
    // Must sit on "Trapped Kitten": the clips' paths "Kitten" and "Paws" are resolved from here,
    // so renaming or moving either object breaks them.
    Animator& animator = kittenObject.addComponent<Animator>();
    addKittenStates(animator, kitten, sprites);

    SceneObject& bars = SceneObject::create("Cage Bars", &object);
    // Between the kitten at +1 and its paws at +3, so the body is behind the bars and the paws are
    // in front.
    prison.cageLayerSprite = picture(bars, "cage/cage_bars@1x", cageOrder + 2);
    prison.jailbreakParticles = jailbreak(object);
    prison.kitten = kitten;
    prison.kittenAnimator = animator;
    prison.reuseTrappedKittenAnimation = sprites;
    // No padlock exists yet: the prison receives the recipe and the positions and makes them when
    // needed.
    prison.padlock = padlockTemplate(sounds);
    prison.padlockPositions = padlockLayouts();
}

} // namespace jp
