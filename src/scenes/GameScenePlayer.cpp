#include "scenes/GameSceneBuilder.h"

#include "scenes/GameServices.h"

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "cats/ReuseCatAnimation.h"
#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "player/ColourDisplayControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GameAreaFill.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "pickups/LevelContent.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"
#include "player/jetpackParticleSystemColour.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// The interface colour runs from this with a full tank to the other with an empty one;
// the gauge and the jetpack's exhaust both wear it.
constexpr Colour fullTank = Colour::fromBytes(0xff, 0xd1, 0x66);
constexpr Colour emptyTank = Colour::fromBytes(0xff, 0x3b, 0x3b);
constexpr int catOrder = 20;
constexpr Colour outline{1.0f, 1.0f, 1.0f, 0.55f};
constexpr int visualOrder = 24;
constexpr int flameOrder = 19;
// The cat's solid circle, which takes the pickups; a little inside its picture.
constexpr float catRadius = 0.4f;
// Where the jetpack sits on the cat's picture.
constexpr Vector3 jetpackAt{-0.32f, -0.22f, 0.0f};

// One visual drawn around the cat (shield, magnet, warp), hidden until toggled on.
bubbleShield& visual(SceneObject& cat, const char* name, const char* spritePath, float size) {
    SceneObject& object = SceneObject::create(name, &cat);
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    renderer.setSprite(SceneWidgets::sprite(spritePath));
    renderer.setSize({size, size});
    renderer.setSortingOrder(visualOrder);
    return object.addComponent<bubbleShield>();
}

// The exhaust of one direction: a stream of puffs left behind in the world, so that
// they trail off to the left as the world scrolls.
SceneObject& exhaust(SceneObject& parent, const char* name, float angle) {
    SceneObject& object = SceneObject::create(name, &parent);
    ParticleSystem& puffs = object.addComponent<ParticleSystem>();
    puffs.setMaxParticles(48);
    puffs.setLooping(true);
    puffs.setDuration(1.0f);
    puffs.setBurstCount(0);
    puffs.setEmissionRate(36.0f);
    puffs.setStartLifetime({0.25f, 0.45f});
    puffs.setStartSpeed({2.0f, 3.2f});
    puffs.setStartSize({0.12f, 0.26f});
    puffs.setShapeAngle(angle);
    puffs.setShapeArc(24.0f);
    puffs.setGravity({-4.0f, 0.0f});
    puffs.setEndColour({1.0f, 1.0f, 1.0f, 0.0f});
    puffs.setWorldSpace(true);
    puffs.setSprite(SceneWidgets::sprite("particles/flame@1x"));
    puffs.setSortingOrder(flameOrder);
    object.addComponent<jetpackParticleSystemColour>();
    return object;
}

// The fuel gauge along the bottom of the screen: a frame shown during games, the fill
// in the interface colour, and the fuel sign that pulses when the tank runs low.
FuelMeter& gauge(SceneObject& parent, GameController& game) {
    SceneObject& canvasObject = SceneObject::create("Fuel Canvas", &parent);
    canvasObject.addComponent<Canvas>().setSortingOrder(5);

    // Down in the bottom jaw's gum on every screen shape, clear of the teeth.
    SceneObject& area = SceneObject::create("Fuel Area", &canvasObject);
    SceneWidgets::fill(area);
    area.addComponent<GameAreaFill>();
    SceneObject& gaugeObject = SceneWidgets::child(area, "Fuel Gauge", {0.5f, 0.0f}, {40.0f, 72.0f}, {660.0f, 84.0f});
    FuelMeter& meter = gaugeObject.addComponent<FuelMeter>();

    SceneObject& frame = SceneObject::create("Gauge Frame", &gaugeObject);
    SceneWidgets::fill(frame);
    SceneWidgets::picture(frame, "ui/gauge_frame@1x");

    SceneObject& fillObject = SceneObject::create("Gauge Fill", &frame);
    RectTransform& fillRect = SceneWidgets::fill(fillObject);
    fillRect.setSizeDelta({-40.0f, -40.0f});
    fillRect.setAnchoredPosition({0.0f, 2.0f});
    Image& fill = SceneWidgets::picture(fillObject, "ui/gauge_fill@1x", fullTank);
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillOrigin(FillOrigin::Left);

    SceneObject& icon = SceneWidgets::child(frame, "Fuel Icon", {0.0f, 0.5f}, {-96.0f, 0.0f}, {110.0f, 110.0f});
    RectTransform& iconRect = *icon.getComponent<RectTransform>();
    // The pulse grows the sign about its centre.
    iconRect.setPivot({0.5f, 0.5f});
    iconRect.setAnchoredPosition({-40.0f, 0.0f});
    SceneWidgets::picture(icon, "ui/icon_fuel@1x");

    meter.gameController = game;
    meter.fuelDisplay = fill;
    meter.background = frame;
    meter.flashTranform = icon;
    meter.flashThreshold = 0.25f;
    meter.flashSpeed = 0.15f;
    meter.noFuelParticles = GameSceneBuilder::noFuelPuff();
    return meter;
}

} // namespace

GameSceneBuilder::Player GameSceneBuilder::player(const Controller& controller, const Jaws& jaws,
                                                  const Sounds& sounds, const GameServices& services) {
    SceneObject& group = SceneObject::create("Player", &controller.object);
    ColourDisplayControl& colours = group.addComponent<ColourDisplayControl>();
    colours.startCol = fullTank;
    colours.endCol = emptyTank;
    colours.catUIDisplayColour = fullTank;

    SceneObject& catObject = SceneObject::create("Player Cat", &group);
    PlayerCatController& cat = catObject.addComponent<PlayerCatController>();
    cat.coinFuel = services.levels.coinFuel();
    cat.profile = &services.profile;
    CircleCollider& body = catObject.addComponent<CircleCollider>();
    body.radius = catRadius;
    AudioSource& jetpackSound = catObject.addComponent<AudioSource>();
    jetpackSound.setClip(SceneWidgets::clip("sound/sfx/jetpack_loop"));
    jetpackSound.setLoop(true);
    jetpackSound.setVolume(0.35f);

    // The frames, the mask and the flames sit on "Body" so that the animation can bob
    // and squash them while the controller owns the cat's own position.
    SceneObject& bodyObject = SceneObject::create("Body", &catObject);
    SpriteRenderer& frames = bodyObject.addComponent<SpriteRenderer>();
    frames.setSortingOrder(catOrder);
    // The mask is the frame's silhouette: drawn a little larger behind the cat it gives
    // it a soft outline against the sky and the jaws.
    SceneObject& maskObject = SceneObject::create("Mask", &bodyObject);
    maskObject.transform().setLocalScale({1.12f, 1.12f, 1.0f});
    SpriteRenderer& mask = maskObject.addComponent<SpriteRenderer>();
    mask.setSortingOrder(catOrder - 1);
    mask.setColour(outline);

    SceneObject& flame = SceneObject::create("Jetpack Flame", &bodyObject);
    flame.transform().setLocalPosition(jetpackAt);
    SceneObject& upFlames = exhaust(flame, "Jetpack Up", 250.0f);
    SceneObject& downFlames = exhaust(flame, "Jetpack Down", 150.0f);

    SceneObject& sparkleObject = SceneObject::create("Collect Sparkle", &catObject);
    ParticleSystem& sparkle = sparkleObject.addComponent<ParticleSystem>();
    sparkle.setPlayOnAwake(false);
    sparkle.setMaxParticles(16);
    sparkle.setDuration(0.3f);
    sparkle.setBurstCount(8);
    sparkle.setStartLifetime({0.25f, 0.45f});
    sparkle.setStartSpeed({1.5f, 3.0f});
    sparkle.setStartSize({0.1f, 0.2f});
    sparkle.setStartColour(Colour::fromBytes(0xff, 0xe0, 0x66));
    sparkle.setEndColour({1.0f, 1.0f, 1.0f, 0.0f});
    sparkle.setSprite(SceneWidgets::sprite("particles/star@1x"));
    sparkle.setSortingOrder(visualOrder + 1);

    SceneObject& magnetObject = SceneObject::create("Magnet", &catObject);
    magnetObject.setTag("magnet");
    CircleCollider& magnet = magnetObject.addComponent<CircleCollider>();
    magnet.isTrigger = true;
    magnet.radius = 1.27f;
    magnet.setEnabled(false);

    ReuseCatAnimation& animation = catObject.addComponent<ReuseCatAnimation>();
    animation.animRenderer = frames;
    animation.maskRenderer = mask;
    animation.upJetpackParent = upFlames;
    animation.downJetpackParent = downFlames;
    Animator& animator = catObject.addComponent<Animator>();
    animation.catAnimator = animator;
    addCatStates(animator, animation);

    cat.theMagnet = magnet;
    cat.playerAnimator = animator;
    cat.shieldVis = visual(catObject, "Shield Visual", "visuals/shield_bubble@1x", 1.6f);
    cat.magnetVis = visual(catObject, "Magnet Visual", "visuals/magnet_ring@1x", 2.4f);
    cat.warpVis = visual(catObject, "Warp Visual", "visuals/warp_glow@1x", 2.0f);
    cat.freezeJawStrips = [top = Ref<JawScrollNew>(jaws.topScroll), bottom = Ref<JawScrollNew>(jaws.bottomScroll)](bool frozen) {
        for (const Ref<JawScrollNew>& strip : {top, bottom}) {
            if (JawScrollNew* s = strip.get()) frozen ? s->freezeJaws() : s->unfreezeJaws();
        }
    };
    cat.coinAudio = sounds.coins;
    cat.powerCoinAudio = sounds.powerCoins;

    FuelMeter& fuel = gauge(group, controller.game);
    fuel.coinCollectParticle = sparkle;
    colours.fuelMeter = fuel;
    cat.fuelMeter = fuel;
    return {cat, animation, fuel, flame, jetpackSound};
}

} // namespace jp
