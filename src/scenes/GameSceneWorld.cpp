#include "scenes/GameSceneBuilder.h"

#include <initializer_list>

#include "cats/SpriteQuality.h"
#include "cats/SpritesArray.h"
#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "core/ResolutionCompensation.h"
#include "core/jawAssets.h"
#include "effects/BackgroundParallax.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/CollisionLayers.h"
#include "pickups/LevelContent.h"
#include "platform/drawing/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr Colour nightSky = Colour::fromBytes(0x1d, 0x3b, 0x8a);
// How far beyond its biting edge a jaw object stands (GameController's jawCollisionOffset).
constexpr float jawOffset = 1.45f;
constexpr float startEdge = 4.0f;
// Tall enough to reach past the screen's edge from the lowest edge a jaw can take.
constexpr float gumHeight = 12.0f;
// The gum starts this far behind the teeth tips, where the teeth tile's own lip ends.
constexpr float gumLip = 0.7f;
constexpr int gumOrder = 10;
constexpr int teethOrder = 11;
// The parallax layers' fractions of the game's speed: the farther, the slower.
constexpr float farScroll = 0.1f;
constexpr float middleScroll = 0.3f;
constexpr float nearScroll = 0.6f;
// The far hills' centre: their foot hides behind the bottom jaw at any screen shape.
constexpr float farHillsY = -2.9f;

// One jaw: the object that the controller moves (tagged "jaw", a trigger box over the
// jaw's whole body so that a closing jaw catches the pickups it reaches), the gum behind
// and the scrolling strip of teeth along the biting edge. `side` is +1 for the top jaw
// (teeth pointing down), -1 for the bottom jaw (the same pictures mirrored).
SceneObject& jaw(SceneObject& parent, const char* name, float side, float worldWidth, JawScrollNew*& scroll) {
    SceneObject& object = SceneObject::create(name, &parent);
    object.setTag("jaw");
    object.transform().setLocalPosition({0.0f, side * (startEdge + jawOffset), 0.0f});
    BoxCollider& box = object.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setLayer(CollisionLayers::jaws, CollisionLayers::jawsMeet);
    box.size = {worldWidth, gumHeight};
    box.offset = {0.0f, side * (gumHeight * 0.5f - jawOffset)};

    SceneObject& gum = SceneObject::create(std::string(name) + " Gum", &object);
    gum.transform().setLocalPosition({0.0f, side * (gumLip - jawOffset), 0.0f});
    SpriteRenderer& gumRenderer = gum.addComponent<SpriteRenderer>();
    jawAssets& gumLooks = gum.addComponent<jawAssets>();
    gumLooks.dangerJaw = SceneWidgets::sprite("jaws/gum@1x");
    gumLooks.brokenJaw = SceneWidgets::sprite("jaws/gum_broken@1x");
    gumRenderer.setSprite(gumLooks.dangerJaw);
    gumRenderer.setSize({worldWidth, gumHeight});
    // The picture's lip, its bottom edge, sits on the pivot: the body reaches away from the teeth.
    gumRenderer.setPivot({0.5f, 0.0f});
    gumRenderer.setFlipY(side < 0.0f);
    gumRenderer.setSortingOrder(gumOrder);

    SceneObject& teeth = SceneObject::create(std::string(name) + " Teeth", &object);
    teeth.transform().setLocalPosition({-worldWidth * 0.5f, -side * jawOffset, 0.0f});
    SpriteRenderer& strip = teeth.addComponent<SpriteRenderer>();
    jawAssets& teethLooks = teeth.addComponent<jawAssets>();
    teethLooks.dangerJaw = SceneWidgets::sprite("jaws/teeth@1x");
    teethLooks.brokenJaw = SceneWidgets::sprite("jaws/teeth_broken@1x");
    strip.setSprite(teethLooks.dangerJaw);
    strip.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    const float toothHeight = teethLooks.dangerJaw ? teethLooks.dangerJaw->size().y : 0.9f;
    strip.setSize({worldWidth, toothHeight});
    // Pivot on the left edge, at the tips: the strip grows to the left as it scrolls
    // while its right end stays put, and the tips stay on the biting edge.
    strip.setPivot({0.0f, 0.0f});
    strip.setFlipY(side < 0.0f);
    strip.setSortingOrder(teethOrder);

    JawScrollNew& scrolling = teeth.addComponent<JawScrollNew>();
    scrolling.sprr = strip;
    scrolling.tr = teeth;
    scrolling.unfrozen = teethLooks.dangerJaw;
    scrolling.frozen = SceneWidgets::sprite("jaws/teeth_frozen@1x");
    scroll = &scrolling;
    return object;
}

// One parallax layer: its renderer and the sprites it picks from, all of the folder
// "background"; the parallax puts it in place when it starts.
void parallaxLayer(SceneObject& parent, const char* name, std::initializer_list<const char*> pictures, float y,
                   int order) {
    SceneObject& layer = SceneObject::create(name, &parent);
    layer.transform().setLocalPosition({0.0f, y, 0.0f});
    layer.addComponent<SpriteRenderer>().setSortingOrder(order);
    SpritesArray& sprites = layer.addComponent<SpritesArray>();
    for (const char* picture : pictures) {
        if (auto sprite = SceneWidgets::sprite(std::string("background/") + picture + "@1x")) {
            sprites.sprites.push_back(std::move(sprite));
        }
    }
}

} // namespace

SceneObject& GameSceneBuilder::camera() {
    SceneObject& object = SceneObject::create("Main Camera");
    object.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = object.addComponent<Camera>();
    camera.setOrthographicSize(6.0f);
    camera.setBackgroundColour(nightSky);
    return object;
}

void GameSceneBuilder::background(float worldWidth) {
    SceneObject& object = SceneObject::create("Background");
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    renderer.setSprite(SceneWidgets::sprite("world/background@1x"));
    renderer.setSize({worldWidth, 12.0f});
    renderer.setSortingOrder(-100);
}

void GameSceneBuilder::parallax(GameState& state) {
    SceneObject& object = SceneObject::create("Parallax");
    // The batch loads pick their quality from here: it awakes before the parallax starts.
    object.addComponent<SpriteQuality>();
    BackgroundParallax& parallax = object.addComponent<BackgroundParallax>();
    parallax.state = &state;
    parallax.bgScrollAmount = farScroll;
    parallax.mgScrollAmount = middleScroll;
    parallax.fgScrollAmount = nearScroll;
    // Far hills on the horizon, just above the bottom jaw's teeth; the clouds and the
    // hanging lanterns, kites and balloons hang from the top of the screen.
    parallaxLayer(object, "background", {"far_village", "far_lighthouse", "far_windmill"}, farHillsY, -90);
    parallaxLayer(object, "midground", {"mid_clouds_1", "mid_clouds_2", "mid_clouds_3"}, 0.0f, -85);
    parallaxLayer(object, "foreground", {"near_lanterns", "near_balloon", "near_fishkite"}, 0.0f, -80);
}

GameSceneBuilder::Controller GameSceneBuilder::controller(SceneObject& camera, const GameServices& services,
                                                          GameState& state) {
    SceneObject& object = SceneObject::create("GameController");
    // ResolutionCompensation measures the screen when it awakes, before the controller
    // asks it anything at start.
    ResolutionCompensation& fitting = object.addComponent<ResolutionCompensation>();
    fitting.Camera = camera;
    GameController& game = object.addComponent<GameController>();
    game.state = &state;
    game.profile = &services.profile;
    CoinPatternSpawner& spawner = object.addComponent<CoinPatternSpawner>();
    spawner.state = &state;
    spawner.levels = services.levels.levels();
    return {object, game};
}

GameSceneBuilder::Jaws GameSceneBuilder::jaws(SceneObject& parent, float worldWidth, GameState& state) {
    SceneObject& group = SceneObject::create("Jaws", &parent);
    JawScrollNew* topScroll = nullptr;
    JawScrollNew* bottomScroll = nullptr;
    SceneObject& top = jaw(group, "Top Jaw", 1.0f, worldWidth, topScroll);
    SceneObject& bottom = jaw(group, "Bottom Jaw", -1.0f, worldWidth, bottomScroll);
    topScroll->state = &state;
    bottomScroll->state = &state;
    return {top, bottom, *topScroll, *bottomScroll};
}

} // namespace jp
