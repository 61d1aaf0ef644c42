#include "scenes/GameSceneFixture.h"

#include <cstdlib>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "cats/CatEntry.h"
#include "cats/CatRoster.h"
#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "scenes/GameScene.h"

namespace jp::test {

namespace {

// The shared game values as a fresh process has them.
void resetSharedValues() {
    GameController::cameraWidth = 0.0f;
    GameController::cameraHeight = 0.0f;
    GameController::screenHeight = 0;
    GameController::screenWidth = 0;
    GameController::topCollider = 0.0f;
    GameController::topColliderTarget = 0.0f;
    GameController::bottomCollider = 0.0f;
    GameController::bottomColliderTarget = 0.0f;
    GameController::topColliderMoving = false;
    GameController::bottomColliderMoving = false;
    GameController::jawsOpening = false;
    GameController::playerPositionY = 0.0f;
    GameController::playerPositionX = 0.0f;
    GameController::shieldStrength = 0;
    GameController::gameXSpeed = 0.0f;
    GameController::movingDown = true;
    GameController::gameOn = true;
    GameController::score = 0;
    GameController::gameLevel = 0;
    GameController::scoreNumber = nullptr;
    GameController::coinsCollectedDisplay = nullptr;
    GameController::gemsCollectedDisplay = nullptr;
    GameController::infCollectedDisplay = nullptr;
    GameController::coinPatternSpawner = nullptr;
    GameController::coinsCollected = 0;
    GameController::keysNeededToLevelUp = 0;
    GameController::coinWarpBouncer = 9999;
    GameController::gemsCollected = 0;
    GameController::yMovementSpeed = 0.0f;
    GameController::START_ySpeedIncrement = 3.0f;
    GameController::ySpeedIncrement = 3.0f;
    GameController::xMovementSpeed = 0.0f;
    GameController::START_xSpeedIncrement = 3.0f;
    GameController::xSpeedIncrement = 3.0f;
    GameController::gameSpeedModifier = 0.0f;
    GameController::gamespeedChange = {};
    GameController::destroyingJaws = false;
    GameController::developmentKeysEnabled = false;
}

} // namespace

GameSceneFixture::GameSceneFixture(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {
    SettingsStore::setCurrent(store_.get());
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    engine().setScreenSize(screenWidth, screenHeight);
    Random::seed(7);
    resetSharedValues();
}

GameSceneFixture::~GameSceneFixture() {
    if (SettingsStore::hasCurrent() && &SettingsStore::current() == store_.get()) SettingsStore::setCurrent(nullptr);
}

bool GameSceneFixture::open() {
    const char* contentOverride = std::getenv("JETPURR_CONTENT_DIR");
    const auto faults =
        GameContent::load(AppPaths::contentRoot(contentOverride ? contentOverride : "", JETPURR_CONTENT_DIR, ""));
    for (const auto& fault : faults) ADD_FAILURE() << fault;
    if (!faults.empty()) return false;
    GameScene::registerScene([this] { ++quits_; });
    if (!engine().loadSceneNow(GameScene::sceneName)) return false;
    step();
    return true;
}

SceneObject& GameSceneFixture::find(const std::string& name) {
    SceneObject* found = engine().scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

GameController& GameSceneFixture::game() { return component<GameController>("GameController"); }
PlayerCatController& GameSceneFixture::cat() { return component<PlayerCatController>("Player Cat"); }
FuelMeter& GameSceneFixture::fuel() { return component<FuelMeter>("Fuel Gauge"); }

CatEntry& GameSceneFixture::catRecord(const std::string& catId) {
    auto cat = CatRoster::current().findById(catId);
    EXPECT_NE(cat, nullptr) << catId;
    return *cat;
}

std::string GameSceneFixture::screen() { return component<Animator>("Screens").currentStateName(); }

void GameSceneFixture::press(const std::string& widgetName) {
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

bool GameSceneFixture::stepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

bool GameSceneFixture::chooseCat(const std::string& catId) {
    CatEntry& record = catRecord(catId);
    if (!record.isPlayable()) record.setLivesLeft(3);
    store().setString("currentCatSkinId", catId);
    if (!engine().loadSceneNow(GameScene::sceneName)) return false;
    step();
    return game().currentCat && game().currentCat->catId == catId;
}

void GameSceneFixture::startHoveringGame(bool takesPickups) {
    pressEnter();
    ASSERT_TRUE(GameController::gameOn);
    GameController::ySpeedIncrement = 0.0f;
    component<CircleCollider>("Player Cat").setEnabled(takesPickups);
}

void GameSceneFixture::stepKeepingFuel(int frames) {
    for (int i = 0; i < frames; ++i) {
        fuel().completelyRefuel();
        step();
    }
}

} // namespace jp::test
