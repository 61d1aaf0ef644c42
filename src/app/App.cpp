#include "app/App.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "core/GameController.h"
#include "platform/Bitmap.h"
#include "platform/Engine.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneRenderer.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "scenes/GameScene.h"

namespace jp {

namespace {

// Gives the seed, so that the bot can take its own from it.
uint64_t seedRandom(const Options& options) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    Random::seed(seed);
    // Said either way, so that any run can be played again with --seed.
    Log::info("Random seed " + std::to_string(seed));
    return seed;
}

void findAssets() {
#ifdef JETPURR_ASSET_DIR
    const std::filesystem::path built = JETPURR_ASSET_DIR;
#else
    const std::filesystem::path built;
#endif
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), built, AppPaths::executableFolder()));
    std::error_code ec;
    if (!std::filesystem::is_directory(Resources::root(), ec)) {
        Log::warning("Asset folder '" + Resources::root().string() +
                     "' not found: the game runs without pictures and sounds");
    }
}

std::filesystem::path contentFolder(const Options& options) {
#ifdef JETPURR_CONTENT_DIR
    const std::filesystem::path built = JETPURR_CONTENT_DIR;
#else
    const std::filesystem::path built;
#endif
    return AppPaths::contentRoot(options.contentDir, built, AppPaths::executableFolder());
}

std::unique_ptr<SettingsStore> openProfile(const Options& options) {
    // Bots, soak runs and benchmarks must not play with a player's real progress.
    if (options.headless && options.profileDir.empty()) {
        Log::info("Headless without --profile-dir: the profile is kept in memory");
        return SettingsStore::openInMemory();
    }
    const std::filesystem::path folder =
        AppPaths::profileFolder(options.profileDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        Log::warning("No home folder is known: the profile is kept in memory and forgotten at exit");
        return SettingsStore::openInMemory();
    }
    return SettingsStore::open(folder / AppPaths::profileFileName);
}

} // namespace

App::App(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), started_(std::chrono::steady_clock::now()) {}

App::App(Options options) : App(std::move(options), std::cout, std::cerr) {}

App::~App() = default;

int App::run() {
    framesRun_ = 0;
    quitRequested_ = false;
    Log::setMinimumLevel(options_.logLevel);
    if (options_.checkContent) {
        // Only the files: the player's profile is not touched.
        return loadContent() ? 0 : 1;
    }
    if (const std::optional<int> stop = session_.open(options_, err_)) return *stop;
    // Headless runs too: a text's size is the same with or without a window.
    SdlFontRasteriser fonts;
    FontRasteriser& installedBefore = FontRasteriser::current();
    FontRasteriser::setCurrent(&fonts);
    GameController::developmentKeysEnabled = options_.developmentKeys();
    session_.seedBot(seedRandom(options_));
    findAssets();
    profile_ = openProfile(options_);
    SettingsStore::setCurrent(profile_.get());

    // The content restores the cats' state from the profile, so it loads after it.
    const int code = !loadContent() ? 1 : options_.headless ? runHeadless() : runWindowed();

    // What the scene wrote while it was torn down.
    saveProfile();
    SettingsStore::setCurrent(nullptr);
    profile_.reset();
    FontRasteriser::setCurrent(&installedBefore);
    return code;
}

bool App::loadContent() {
    const std::filesystem::path folder = contentFolder(options_);
    const std::vector<std::string> faults = GameContent::load(folder);
    for (const std::string& line : faults) err_ << line << '\n';
    err_.flush();
    if (faults.empty()) {
        Log::info("Content loaded from " + folder.string());
        return true;
    }
    Log::error("The content in '" + folder.string() + "' has " + std::to_string(faults.size()) +
               (faults.size() == 1 ? " fault" : " faults") + ": the game cannot start");
    return false;
}

void App::stepFrame(Engine& engine, float stepSeconds, SceneRenderer* renderer, RenderDevice* device) {
    session_.beforeFrame(engine);
    const auto before = std::chrono::steady_clock::now();
    engine.step(stepSeconds);
    if (renderer && device) renderer->drawFrame(engine.scene(), *device);
    const auto spent = std::chrono::steady_clock::now() - before;
    ++framesRun_;
    session_.afterFrame(engine, std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
}

void App::saveProfile() {
    if (profile_) profile_->save();
}

void App::startScene(Engine& engine, int screenWidth, int screenHeight) {
    engine.setScreenSize(screenWidth, screenHeight);
    GameScene::registerScene([this] { quitRequested_ = true; });
    engine.loadSceneNow(GameScene::sceneName);
}

bool App::finished() const {
    const int limit = options_.frameLimit();
    return quitRequested_ || (limit > 0 && framesRun_ >= limit);
}

bool App::saveScreenshot(Engine& engine) const {
    SdlRenderDevice offscreen(engine.screenWidth(), engine.screenHeight());
    SceneRenderer renderer;
    renderer.drawFrame(engine.scene(), offscreen);
    Bitmap frame;
    std::string error = "the frame could not be drawn";
    if (!offscreen.ready() || !offscreen.readPixels(frame) || !ImageCodec::savePng(frame, options_.screenshot, error)) {
        Log::error("Cannot write the screenshot '" + options_.screenshot.string() + "': " + error);
        return false;
    }
    Log::info("Screenshot written to " + options_.screenshot.string());
    return true;
}

} // namespace jp
