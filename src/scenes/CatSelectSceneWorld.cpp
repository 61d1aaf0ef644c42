/*
 * Lays out the world of the cat select scene: the camera, the manager's object, three tiled
 * background strips and two stages that can each show one cat. The camera comes first because the
 * manager's object needs it for its screen fitting, and the manager comes before the strips and
 * stages, which keep a reference to it and store themselves in it. Each stage carries an animator
 * whose clips move and tint the stage's children by name, so the names given here and the paths in
 * the clips have to agree. The roster's size sets how wide the strips are and where their drift
 * begins.
 */
#include "scenes/CatSelectSceneBuilder.h"

#include <memory>
#include <string>

#include "catselect/CatDisplay.h"
#include "catselect/CatSelectParallax.h"
#include "catselect/CatSelectSceneManager.h"
#include "cats/SkinManager.h"
#include "cats/SpritesArray.h"
#include "core/ResolutionCompensation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/drawing/Camera.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/CatModel.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

using Clip = std::shared_ptr<AnimationClip>;
using Builder = CatSelectSceneBuilder;

constexpr Colour duskSky = Colour::fromBytes(0x1d, 0x3b, 0x8a);
constexpr Vector3 stageCentre{0.0f, 0.9f, 0.0f};
constexpr float modelScale = 2.4f;
// These three places serve twice, as where stage() puts the parts and as the resting keys of the
// clips; a change here moves both together. The padlock's is relative to the cage, so its rest in
// the world is y 0.9 + 0.5 - 0.75 = 0.65.
constexpr Vector3 modelAt{0.0f, 0.15f, 0.0f};
constexpr Vector3 cageAt{0.0f, 0.5f, 0.0f};
constexpr Vector3 padlockAt{0.0f, -0.75f, 0.0f};
// A locked cat stands in the cage as a dark shape; its soft outline stays.
constexpr Colour lockedBody = Colour::fromBytes(0x2e, 0x34, 0x4d);
// White with no alpha, so that a fade from plain white changes only the opacity and not the tint.
constexpr Colour clearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// Per cat index, world units: the far layer drifts least, the fence most.
constexpr float bgStep = 0.25f;
constexpr float mgStep = 0.6f;
constexpr float fgStep = 1.2f;

// Sorting orders from back to front. The enum is unscoped so that its values pass straight into
// the int parameters.
enum Order { sky = -30, town = -20, fence = -10, base = 1, frame = 2, picture = 3, body = 5, cage = 7, lock = 8 };

// A null path leaves the renderer without a sprite, for parts that get their picture by another
// way: the layers through their sprite list, a stage's base and cat picture through its
// CatDisplay.
SpriteRenderer& drawn(SceneObject& object, const char* spritePath, int order) {
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    if (spritePath) renderer.setSprite(SceneWidgets::sprite(spritePath));
    renderer.setSortingOrder(order);
    return renderer;
}

// One layer: a tiled strip wide enough for the widest screen at either end of the
// roster, its sprite list on the same object.
SceneObject& layer(SceneObject& parent, const char* name, const char* spritePath, float y, float height,
                   float width, int order) {
    SceneObject& object = SceneObject::create(name, &parent);
    object.transform().setLocalPosition({0.0f, y, 0.0f});
    SpriteRenderer& renderer = drawn(object, nullptr, order);
    renderer.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    renderer.setSize({width, height});
    SpritesArray& sprites = object.addComponent<SpritesArray>();
    // A sprite that is not found leaves the list empty instead of holding a null entry.
    if (auto sprite = SceneWidgets::sprite(spritePath)) sprites.sprites.push_back(sprite);
    return object;
}

// The cat bobs from y 0.15 up to 0.27 and back in two seconds, with equal first and last keys so
// that a repeat has no jump. Hiding the cage and whitening the body undoes what the locked clip
// set on the same stage.
Clip unlockedIdle() {
    auto clip = std::make_shared<AnimationClip>("shop-unlockedidle", 2.0f, true);
    clip->keyActive("Cage", {{0.0f, false}})
        .keyColour("Model/Cat Body", {{0.0f, Colour::white()}})
        .keyPosition("Model", {{0.0f, modelAt}, {1.0f, modelAt + Vector3{0.0f, 0.12f, 0.0f}}, {2.0f, modelAt}});
    return clip;
}

// Keys everything that the unlocking clip leaves changed (the cage raised and clear, the padlock
// dropped and clear), since a stage that has played it may show a locked cat next. The padlock
// rests for 1.2 s, jerks 0.04 to each side and is still again from 1.5 s.
Clip lockedIdle() {
    auto clip = std::make_shared<AnimationClip>("shop-locked-idle", 1.6f, true);
    clip->keyActive("Cage", {{0.0f, true}})
        .keyPosition("Cage", {{0.0f, cageAt}})
        .keyColour("Cage", {{0.0f, Colour::white()}})
        .keyColour("Cage/Padlock", {{0.0f, Colour::white()}})
        .keyPosition("Cage/Padlock", {{0.0f, padlockAt}, {1.2f, padlockAt}, {1.3f, padlockAt + Vector3{0.04f, 0.0f, 0.0f}},
                                      {1.4f, padlockAt - Vector3{0.04f, 0.0f, 0.0f}}, {1.5f, padlockAt}})
        .keyColour("Model/Cat Body", {{0.0f, lockedBody}})
        .keyPosition("Model", {{0.0f, modelAt}});
    return clip;
}

// The padlock springs and drops, the cage lifts away and the cat takes its colours; at
// the end the stage shows the cat's unlocked picture.
Clip cageUnlock(CatSelectSceneManager& manager) {
    // The steps overlap: the padlock hops 0.15 up, then falls to y -0.75 - 1.4 = -2.15 by 0.5 s,
    // while the cage sets off at 0.3 s for y 3.5 and the body begins to take its colours. The
    // padlock's keys are relative to the cage, so the cage's rise carries it as well.
    auto clip = std::make_shared<AnimationClip>("cage-unlock", 1.0f);
    const Vector3 dropped = padlockAt - Vector3{0.0f, 1.4f, 0.0f};
    clip->keyActive("Cage", {{0.0f, true}})
        .keyPosition("Cage/Padlock", {{0.0f, padlockAt}, {0.15f, padlockAt + Vector3{0.0f, 0.15f, 0.0f}}, {0.5f, dropped}})
        .keyColour("Cage/Padlock", {{0.0f, Colour::white()}, {0.3f, Colour::white()}, {0.5f, clearWhite}})
        .keyPosition("Cage", {{0.0f, cageAt}, {0.3f, cageAt}, {0.9f, cageAt + Vector3{0.0f, 3.0f, 0.0f}}})
        .keyColour("Cage", {{0.0f, Colour::white()}, {0.4f, Colour::white()}, {0.9f, clearWhite}})
        .keyColour("Model/Cat Body", {{0.0f, lockedBody}, {0.3f, lockedBody}, {0.8f, Colour::white()}})
        .keyPosition("Model", {{0.0f, modelAt}})
        .addEvent(1.0f, [target = Ref<CatSelectSceneManager>(manager)] {
            if (target) target->switchCatLockedSprite();
        });
    return clip;
}

// Builds one stage with all its parts, whether its cat is locked or not; the clips then show or
// hide the cage. The animator sits on the stage's root, so the clip paths "Cage", "Cage/Padlock"
// and "Model" start from there.
CatDisplay& stage(const char* name, CatSelectSceneManager& manager, const CatRoster& roster, bool onScreen) {
    SceneObject& object = SceneObject::create(name);
    object.transform().setLocalPosition(stageCentre);

    SceneObject& baseObject = SceneObject::create("Base", &object);
    baseObject.transform().setLocalPosition({0.0f, -1.3f, 0.0f});
    SpriteRenderer& baseRenderer = drawn(baseObject, nullptr, Order::base);
    SceneObject& frameObject = SceneObject::create("Picture Frame", &object);
    // The frame and the picture share one place just below the base's, and only their sorting
    // orders put the picture in front.
    frameObject.transform().setLocalPosition({0.0f, -1.32f, 0.0f});
    frameObject.transform().setLocalScale({0.17f, 0.17f, 1.0f});
    drawn(frameObject, "ui/face_frame@1x", Order::frame);
    SceneObject& pictureObject = SceneObject::create("Cat Picture", &object);
    pictureObject.transform().setLocalPosition({0.0f, -1.32f, 0.0f});
    pictureObject.transform().setLocalScale({0.52f, 0.52f, 1.0f});
    SpriteRenderer& picture = drawn(pictureObject, nullptr, Order::picture);

    SkinManager& skins = CatModel::build(roster, object, modelScale, Order::body);
    // The same place that the clips key, so the model does not jump when the first of them plays.
    skins.transform().setLocalPosition(modelAt);
    SceneObject& cageObject = SceneObject::create("Cage", &object);
    cageObject.transform().setLocalPosition(cageAt);
    drawn(cageObject, "cat_select/cage@1x", Order::cage);
    // A child of the cage, so switching the cage off or lifting it takes the padlock along.
    SceneObject& padlock = SceneObject::create("Padlock", &cageObject);
    padlock.transform().setLocalPosition(padlockAt);
    drawn(padlock, "cat_select/padlock@1x", Order::lock);

    Animator& animator = object.addComponent<Animator>();
    animator.addState("shop-locked-idle", lockedIdle());
    animator.addState("shop-unlockedidle", unlockedIdle());
    animator.addState("cage-unlock", cageUnlock(manager));

    CatDisplay& display = object.addComponent<CatDisplay>();
    display.catSelectSceneManager = manager;
    display.onScreen = onScreen;
    display.catDisplay = picture;
    display.baseDisplay = baseRenderer;
    display.stageAnimator = animator;
    display.skinManager = skins;
    return display;
}

} // namespace

SceneObject& CatSelectSceneBuilder::camera() {
    SceneObject& object = SceneObject::create("Main Camera");
    object.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = object.addComponent<Camera>();
    // Half the height in view: 12 units, the sky strip's own height, and 9 units across at 3:4.
    camera.setOrthographicSize(6.0f);
    camera.setBackgroundColour(duskSky);
    return object;
}

CatSelectSceneManager& CatSelectSceneBuilder::manager(SceneObject& camera) {
    SceneObject& object = SceneObject::create("Cat Select");
    // On the manager's own object, because parallax() looks for it there.
    object.addComponent<ResolutionCompensation>().Camera = camera;
    return object.addComponent<CatSelectSceneManager>();
}

CatSelectParallax& CatSelectSceneBuilder::parallax(CatSelectSceneManager& manager, int cats) {
    SceneObject& object = SceneObject::create("Parallax");
    // Each layer's places are centred on the screen across the roster, and the strips
    // reach past the widest screen (3:4, 9 units) at either end.
    const float half = static_cast<float>(cats > 1 ? cats - 1 : 0) * 0.5f;
    // Half a screen plus the farthest drift on both sides, and one unit to spare at each end. With
    // 5 cats `half` is 2, so the fence is 2 * (4.5 + 2.4) + 2 = 15.8 wide and the sky 12; with one
    // cat or none `half` is 0 and each strip is 11.
    const auto width = [half](float step) { return 2.0f * (4.5f + step * half) + 2.0f; };
    SceneObject& bg = layer(object, "Parallax Background", "cat_select/layer_sky@1x", 0.0f, 12.0f, width(bgStep), Order::sky);
    SceneObject& mg = layer(object, "Parallax Midground", "cat_select/layer_town@1x", 0.3f, 3.0f, width(mgStep), Order::town);
    SceneObject& fg = layer(object, "Parallax Foreground", "cat_select/layer_fence@1x", -1.2f, 1.6f, width(fgStep), Order::fence);

    CatSelectParallax& parallax = object.addComponent<CatSelectParallax>();
    parallax.catSelectSceneManager = manager;
    // Dereferenced without a test, so the manager has to be one made by manager(), which adds this
    // component.
    parallax.rescomp = *manager.sceneObject().getComponent<ResolutionCompensation>();
    parallax.bg_pVal = bgStep;
    // Minus half of the layer's whole drift. For the fence and 5 cats it is -2.4, so the step
    // times the index plus the offset runs from -2.4 to 2.4 and is 0 at the middle cat.
    parallax.bg_xOffset = -bgStep * half;
    parallax.mg_pVal = mgStep;
    parallax.mg_xOffset = -mgStep * half;
    parallax.fg_pVal = fgStep;
    parallax.fg_xOffset = -fgStep * half;
    parallax.bg_spriteRenderer = *bg.getComponent<SpriteRenderer>();
    parallax.bg_spritesArray = *bg.getComponent<SpritesArray>();
    parallax.mg_spriteRenderer = *mg.getComponent<SpriteRenderer>();
    parallax.mg_spritesArray = *mg.getComponent<SpritesArray>();
    parallax.fg_spriteRenderer = *fg.getComponent<SpriteRenderer>();
    parallax.fg_spritesArray = *fg.getComponent<SpritesArray>();
    manager.catSelectParallax = parallax;
    return parallax;
}

CatSelectSceneBuilder::Stages CatSelectSceneBuilder::stages(CatSelectSceneManager& manager, const CatRoster& roster) {
    for (const char* base : {"cat_select/stage_meadow@1x", "cat_select/stage_rooftop@1x",
                             "cat_select/stage_cushion@1x", "cat_select/stage_cloud@1x"}) {
        // Appends to the manager's list, so a second call for the same manager would enter the
        // four bases again.
        manager.sceneryBases.push_back(SceneWidgets::sprite(base));
    }
    // Both stages start at the same centre with the same parts; only the flag says which one is on
    // screen.
    CatDisplay& a = stage("Stage A", manager, roster, true);
    CatDisplay& b = stage("Stage B", manager, roster, false);
    manager.catDisplayA = a;
    manager.catDisplayB = b;
    return {a, b};
}

} // namespace jp
