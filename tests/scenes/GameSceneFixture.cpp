/*
 * Runs the real game scene for tests, one frame at a time. The constructor prepares the engine,
 * and open() then loads the content, registers the scenes and loads the game scene. The other
 * helpers look objects up by name in the scene now loaded, so they need open() to have succeeded.
 * Input helpers queue a key or touch and step the engine so that the scene can answer it.
 */
#include "scenes/GameSceneFixture.h"

#include <cstdlib>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "core/GameController.h"
#include "platform/adverts/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/content/Translations.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Resources.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"

namespace jp::test {

// The profile is built on the store, so store_ has to stay declared before profile_: members are
// initialised in the order of their declaration.
GameSceneFixture::GameSceneFixture(std::unique_ptr<SettingsStore> store)
    : store_(std::move(store)), profile_(*store_), adverts_(&AdService::none()) {
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    engine().setScreenSize(screenWidth, screenHeight);
    // A fixed seed makes random draws repeat from run to run.
    Random::seed(7);
}

GameSceneFixture::~GameSceneFixture() = default;

bool GameSceneFixture::open() {
    const char* contentOverride = std::getenv("JETPURR_CONTENT_DIR");
    const auto faults = GameContent::load(
        engine(), AppPaths::contentRoot(contentOverride ? contentOverride : "", JETPURR_CONTENT_DIR, ""), &profile_);
    // Each content fault becomes its own test failure, and with even one no scene is registered.
    for (const auto& fault : faults) ADD_FAILURE() << fault;
    if (!faults.empty()) return false;
    // A quit request is only counted, so the test process runs on; the callback holds this
    // fixture's address.
    GameScene::registerScene(services(), [this] { ++quits_; });
    CatSelectScene::registerScene(services());
    if (!engine().loadSceneNow(GameScene::sceneName)) return false;
    step();
    return true;
}

GameServices GameSceneFixture::services() { return GameServices::of(engine(), *adverts_, profile_); }

SceneObject& GameSceneFixture::find(const std::string& name) {
    SceneObject* found = engine().scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

GameController& GameSceneFixture::game() { return component<GameController>("GameController"); }
PlayerCatController& GameSceneFixture::cat() { return component<PlayerCatController>("Player Cat"); }
FuelMeter& GameSceneFixture::fuel() { return component<FuelMeter>("Fuel Gauge"); }

CatEntry& GameSceneFixture::catRecord(const std::string& catId) {
    auto cat = engine().owned<CatRoster>().findById(catId);
    EXPECT_NE(cat, nullptr) << catId;
    return *cat;
}

std::string GameSceneFixture::screen() { return component<Animator>("Screens").currentStateName(); }

void GameSceneFixture::press(const std::string& widgetName) {
    // Read once, so the finger lifts where it went down even if the widget moves in between.
    const Vector2 centre = component<RectTransform>(widgetName).screenRect().centre();
    touchDown(centre.x, centre.y);
    step();
    touchUp(centre.x, centre.y);
    step();
}

void GameSceneFixture::pressEnter() {
    pressKey(Key::Return);
    step();
}

bool GameSceneFixture::chooseCat(const std::string& catId) {
    CatEntry& record = catRecord(catId);
    // A cat that is already playable keeps the lives the test gave it.
    if (!record.isPlayable()) profile_.setLivesLeft(record, 3);
    store().setString("currentCatSkinId", catId);
    if (!engine().loadSceneNow(GameScene::sceneName)) return false;
    step();
    return game().state->currentCat && game().state->currentCat->catId == catId;
}

void GameSceneFixture::startHoveringGame(bool takesPickups) {
    pressEnter();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(state().gameOn);
    state().ySpeedIncrement = 0.0f;
    // The world scrolls at once, as in a game after the tutorial: a tutorial game would
    // stand still until a tap, and a tap would slow the game and send a jaw.
    state().waitingForFirstTap = false;
    component<CircleCollider>("Player Cat").setEnabled(takesPickups);
}

void GameSceneFixture::stepKeepingFuel(int frames) {
    for (int i = 0; i < frames; ++i) {
        fuel().completelyRefuel();
        step();
    }
}

} // namespace jp::test
