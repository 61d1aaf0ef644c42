#include "SceneRoundTrip.h"

#include <time.h>

#include <cstdlib>

#include "app/AppPaths.h"
#include "app/DataFolderCheck.h"
#include "app/GameContent.h"
#include "platform/ui/Button.h"
#include "platform/pictures/FontRasteriser.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"
#include "scenes/CatSelectScene.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "scenes/ShopScene.h"

namespace jp {

namespace {

// The window a new player gets.
constexpr int screenWidth = 540;
constexpr int screenHeight = 960;
// Far more than any screen's slide or box drop takes before its button answers.
constexpr int framesToWait = 600;
constexpr float frameSeconds = 1.0f / 60.0f;

} // namespace

SceneRoundTrip::SceneRoundTrip(int trips)
    : profile_(SettingsStore::openInMemory()), player_(*profile_), device_(screenWidth, screenHeight) {
    for (auto& costs : costs_) costs.reserve(static_cast<size_t>(trips));
    FontRasteriser::setCurrent(&fonts_);
    // The trip's own faults are errors (a click that finds no button); the game's
    // warnings of a fresh profile would only repeat every trip.
    Log::setMinimumLevel(LogLevel::Error);
    Resources::setRoot(
        AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    // Without the built pictures and sounds every scene would build fast and mean nothing.
    if (const std::string problem = DataFolderCheck::problem(Resources::root(), JETPURR_CONTENT_DIR); !problem.empty()) {
        failure_ = problem + '\n';
    }
    engine_ = std::make_unique<Engine>();
    for (const std::string& fault : GameContent::load(*engine_, JETPURR_CONTENT_DIR, &player_)) failure_ += fault + '\n';
    engine_->setScreenSize(screenWidth, screenHeight);
    const GameServices services = GameServices::of(*engine_, AdService::none(), player_);
    GameScene::registerScene(services, {});
    CatSelectScene::registerScene(services);
    ShopScene::registerScene(services);
    if (!engine_->loadSceneNow(GameScene::sceneName)) failure_ += "the main scene would not load\n";
    frame();
}

SceneRoundTrip::~SceneRoundTrip() {
    engine_.reset();
    FontRasteriser::setCurrent(nullptr);
}

bool SceneRoundTrip::run() {
    if (!failure_.empty()) return false;
    return switchTo("Cat Select Button", CatSelectScene::sceneName, TitleToCatSelect) && click("Next Button") &&
           click("Gem Price Button") && switchTo("To Shop Button", ShopScene::sceneName, CatSelectToShop) &&
           switchTo("Back Button", CatSelectScene::sceneName, ShopToCatSelect) &&
           switchTo("Back Button", GameScene::sceneName, CatSelectToTitle);
}

namespace {

// The CPU time this thread has spent: on a machine shared with other work, what the
// switch costs one core, without the waits for a turn on it.
std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

std::chrono::nanoseconds SceneRoundTrip::frame() {
    const std::chrono::nanoseconds began = threadCpuTime();
    Engine& engine = *engine_;
    input_.feed(static_cast<int>(engine.frameCount()) + 1, engine.input(), screenWidth, screenHeight, &engine.scene());
    engine.step(frameSeconds);
    renderer_.drawFrame(engine.scene(), device_);
    return threadCpuTime() - began;
}

bool SceneRoundTrip::pressable(const std::string& button, Vector2& centre) {
    const SceneObject* object = engine_->scene().find(button);
    Button* found = object ? object->getComponent<Button>() : nullptr;
    const RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
    if (!found || !rect || !found->isActiveAndEnabled() || !found->interactable()) return false;
    centre = rect->screenRect().centre();
    return engine_->ui().buttonAt(centre) == found;
}

bool SceneRoundTrip::click(const std::string& button) {
    // A player presses a button once it has come to rest: one that is still sliding or
    // dropping would leave the finger behind before the release.
    Vector2 before{-1.0f, -1.0f};
    Vector2 now{};
    for (int waited = 0; !pressable(button, now) || now.x != before.x || now.y != before.y; ++waited) {
        if (waited > framesToWait) {
            failure_ = "\"" + button + "\" in " + engine_->scene().name() + " could not be pressed in " +
                       std::to_string(framesToWait) + " frames";
            return false;
        }
        before = now;
        frame();
    }
    ScriptEvent press;
    press.type = ScriptEvent::Type::Click;
    press.buttonName = button;
    input_.press(press);
    frame();
    return true;
}

bool SceneRoundTrip::switchTo(const std::string& button, const char* scene, Switch kind) {
    if (!click(button)) return false;
    // The click is let go in the next frame; the scene is replaced at the end of the
    // frame that asks for it (or a later one, after a button's own delay).
    for (int waited = 0; waited < framesToWait; ++waited) {
        const std::chrono::nanoseconds cost = frame();
        if (engine_->scene().name() == scene) {
            costs_[kind].push_back(cost + frame());
            return true;
        }
    }
    failure_ = "\"" + button + "\" led to " + engine_->scene().name() + ", not " + scene;
    return false;
}

} // namespace jp
