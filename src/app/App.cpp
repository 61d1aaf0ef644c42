#include "app/App.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/AppPaths.h"
#include "app/DataFolderCheck.h"
#include "app/GameContent.h"
#include "platform/pictures/Bitmap.h"
#include "platform/engine/Engine.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/input/QuitSignals.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Resources.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "scenes/ShopScene.h"
#include "economy/ShopCatalogue.h"
#include "state/GameState.h"

namespace jp {

namespace {

uint64_t chooseSeed(const Options& options) {
    uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    // Said either way, so that any run can be played again with --seed.
    Log::info("Random seed " + std::to_string(seed));
    return seed;
}

// The installed game's data folder, --data's, or empty for the build tree's folders.
std::filesystem::path dataFolder(const Options& options) {
#ifdef JETPURR_BUILD_DIR
    const std::filesystem::path build = JETPURR_BUILD_DIR;
#else
    const std::filesystem::path build;
#endif
    return AppPaths::dataFolder(options.dataDir, AppPaths::executableFolder(), build);
}

std::filesystem::path assetFolder(const Options& options) {
#ifdef JETPURR_ASSET_DIR
    const std::filesystem::path built = JETPURR_ASSET_DIR;
#else
    const std::filesystem::path built;
#endif
    return AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), built, dataFolder(options));
}

std::filesystem::path contentFolder(const Options& options) {
#ifdef JETPURR_CONTENT_DIR
    const std::filesystem::path built = JETPURR_CONTENT_DIR;
#else
    const std::filesystem::path built;
#endif
    return AppPaths::contentRoot(options.contentDir, built, dataFolder(options));
}

// The house adverts' cards come from the shop's content; the backing and the close
// button are the shop's art.
HouseAdService::Settings advertSettings(HouseAdService::Mode mode, const ShopCatalogue& catalogue) {
    HouseAdService::Settings settings;
    settings.mode = mode;
    for (const auto& advert : catalogue.houseAdverts()) {
        settings.cards.push_back({advert.tip, advert.picturePath});
    }
    settings.cardPicturePath = "shop/advert_card@1x";
    settings.closeButtonPath = "ui/button_round@1x";
    return settings;
}

std::unique_ptr<SettingsStore> openProfile(const Options& options) {
    // Bots, soak runs and benchmarks must not play with a player's real progress.
    if (options.headless && options.profileDir.empty()) {
        Log::info("Headless without --profile-dir: the profile is kept in memory");
        return SettingsStore::openInMemory();
    }
    const std::string accountHome = AppPaths::accountHome();
    const std::filesystem::path folder = AppPaths::profileFolder(options.profileDir, std::getenv("XDG_DATA_HOME"),
                                                                 std::getenv("HOME"), accountHome.c_str());
    if (folder.empty()) {
        // The run fails at exit if it changed anything: that progress is lost.
        Log::error("No home folder is known (HOME is not set and the account has none): the profile is kept in "
                   "memory and forgotten at exit");
        return SettingsStore::openWithNowhereToSave();
    }
    return SettingsStore::open(folder / AppPaths::profileFileName, SettingsStore::defaultBusyTimeoutMs,
                               PlayerProfileData::keyTypes());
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
        // Only the files: the player's profile is not touched. The content belongs to
        // an engine, so the check loads it into one of its own.
        Engine engine;
        return loadContent(engine) ? 0 : 1;
    }
    // Asked to end by the system (a shutdown, the session closing), a run ends as a
    // closed window ends it: its game settled, its progress saved.
    QuitSignals quitSignals;
    // Headless runs too: a text's size is the same with or without a window.
    SdlFontRasteriser fonts;
    FontRasteriser& installedBefore = FontRasteriser::current();
    int code = options_.headless ? runHeadless(fonts) : runWindowed(fonts);
    // A run that got as far as its profile: what the scene wrote while it was torn down.
    // A run whose progress did not reach the profile has failed, however well it played
    // (the store has said why).
    if (profile_) {
        saveProfile();
        ads_.reset();
        if (code == 0 && profile_->hasUnsavedChanges()) code = 1;
        playerProfile_.reset();
        profile_.reset();
    }
    FontRasteriser::setCurrent(&installedBefore);
    return code;
}

std::optional<int> App::prepare(SdlFontRasteriser& fonts) {
    // Before anything opens: a game without all of its data says so once and stops.
    const std::filesystem::path assets = assetFolder(options_);
    if (const std::string problem = DataFolderCheck::problem(assets, contentFolder(options_)); !problem.empty()) {
        Log::error(problem);
        return 1;
    }
    if (const std::optional<int> stop = session_.open(options_, err_)) return *stop;
    FontRasteriser::setCurrent(&fonts);
    seed_ = chooseSeed(options_);
    // The bot takes its own generator's seed from the run's.
    session_.seedBot(seed_);
    Resources::setRoot(assets);
    Log::info("Assets from " + assets.string());
    profile_ = openProfile(options_);
    playerProfile_.emplace(*profile_);
    return std::nullopt;
}

bool App::loadContent(Engine& engine) {
    const std::filesystem::path folder = contentFolder(options_);
    const std::vector<std::string> faults = GameContent::load(engine, folder, playerProfile_ ? &*playerProfile_ : nullptr);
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
    session_.afterFrame(engine, profile_.get(), std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
}

void App::saveProfile() {
    if (profile_) profile_->save();
}

void App::endRun(Engine& engine) {
    if (const int signal = QuitSignals::received()) Log::info(std::string("Asked to quit by ") + QuitSignals::name(signal));
    GameScene::endRunningGame(engine);
    saveProfile();
}

void App::startScene(Engine& engine, int screenWidth, int screenHeight) {
    Random::seed(seed_);
    engine.setScreenSize(screenWidth, screenHeight);
    engine.owned<GameState>().developmentKeysEnabled = options_.developmentKeys();
    ads_ = std::make_unique<HouseAdService>(advertSettings(options_.adMode(), engine.owned<ShopCatalogue>()));
    Log::info(std::string("Adverts: ") + HouseAdService::modeName(options_.adMode()));
    const GameServices services = GameServices::of(engine, *ads_, *playerProfile_);
    GameScene::registerScene(services, [this] { quitRequested_ = true; });
    CatSelectScene::registerScene(services);
    ShopScene::registerScene(services);
    engine.loadSceneNow(GameScene::sceneName);
}

std::string App::millisecondsAt(std::chrono::steady_clock::time_point moment) const {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(moment - started_).count());
}

bool App::finished() const {
    const int limit = options_.frameLimit();
    return quitRequested_ || QuitSignals::received() != 0 || (limit > 0 && framesRun_ >= limit);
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
