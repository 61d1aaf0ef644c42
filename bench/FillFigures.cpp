// jetpurr_fill_figures [--window WxH] REPLAY...: what each frame of a replayed screen
// fills, in screens (pixels filled over the game area's pixels), as a rasteriser pays
// for it: the clear and every draw's rectangle, transparent parts included. REPLAY is a
// replay with a "# flags:" line, as those of docs/screenshots (the flags give its window,
// seed and frames; --window overrides the window). For each replay: the frames' fill,
// p50 and max, and of it what was blended (read what lay under it), then the last
// frame's fill by layer, drawn in this order. Headless, on the
// null device, with the run's scenes and adverts as `jetpurr --headless` has them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/SessionHarness.h"
#include "economy/ShopCatalogue.h"
#include "profile/PlayerProfileData.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/base/Log.h"
#include "platform/drawing/FillMeter.h"
#include "platform/drawing/Letterbox.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/pictures/FontRasteriser.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/Random.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "platform/store/SettingsStore.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "scenes/ShopScene.h"

namespace jp {
namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

// The flags of a replay's "# flags:" line, split at spaces.
std::vector<std::string> flagsOf(const std::string& replay) {
    std::ifstream in(replay);
    std::string line;
    std::vector<std::string> flags;
    while (std::getline(in, line)) {
        const std::string mark = "# flags:";
        if (line.rfind(mark, 0) != 0) continue;
        std::istringstream words(line.substr(mark.size()));
        for (std::string word; words >> word;) flags.push_back(word);
        break;
    }
    return flags;
}

// The adverts of a headless run: always ready, with the shop's cards.
HouseAdService::Settings advertSettings(const ShopCatalogue& catalogue) {
    HouseAdService::Settings settings;
    settings.mode = HouseAdService::Mode::Ready;
    for (const auto& advert : catalogue.houseAdverts()) settings.cards.push_back({advert.tip, advert.picturePath});
    settings.cardPicturePath = "shop/advert_card@1x";
    settings.closeButtonPath = "ui/button_round@1x";
    return settings;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

std::string screens(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Plays one replay, every frame drawn and counted; false when it cannot run.
bool measure(const std::string& replay, const std::string& window) {
    std::vector<std::string> words{"jetpurr_fill_figures", "--headless"};
    for (const std::string& flag : flagsOf(replay)) words.push_back(flag);
    if (!window.empty()) {
        const auto given = std::find(words.begin(), words.end(), "--window");
        if (given != words.end() && given + 1 != words.end()) {
            given[1] = window;
        } else {
            words.push_back("--window");
            words.push_back(window);
        }
    }
    words.push_back("--replay");
    words.push_back(replay);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    const auto parsed = Options::parse(static_cast<int>(argv.size()), argv.data(), std::cout, std::cerr);
    if (!std::holds_alternative<Options>(parsed)) return false;
    const Options options = std::get<Options>(parsed);

    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile(*store);
    bool ran = true;
    {
        Engine engine;
        for (const std::string& fault : GameContent::load(engine, JETPURR_CONTENT_DIR, &profile)) {
            std::cerr << fault << '\n';
            ran = false;
        }
        SessionHarness session;
        if (session.open(options, std::cerr)) return false;
        const uint64_t seed = options.seed.value_or(1);
        session.seedBot(seed);
        const Letterbox area(options.windowWidth, options.windowHeight);
        NullRenderDevice device(area.width(), area.height());
        FillMeter meter;
        device.countFillInto(&meter);
        SceneRenderer renderer;
        renderer.setFillMeter(&meter);
        Random::seed(seed);
        engine.setScreenSize(area.width(), area.height());
        HouseAdService ads(advertSettings(engine.owned<ShopCatalogue>()));
        const GameServices services = GameServices::of(engine, ads, profile);
        GameScene::registerScene(services, {});
        CatSelectScene::registerScene(services);
        ShopScene::registerScene(services);
        engine.loadSceneNow(GameScene::sceneName);
        session.begin(engine);

        const int frames = options.frames.value_or(Options::defaultFrameLimit);
        std::vector<double> fills, blended;
        fills.reserve(static_cast<size_t>(frames));
        blended.reserve(static_cast<size_t>(frames));
        for (int frame = 1; frame <= frames; ++frame) {
            session.beforeFrame(engine);
            engine.step(frameSeconds);
            renderer.drawFrame(engine.scene(), device);
            session.afterFrame(engine, store.get(), {});
            fills.push_back(meter.frameScreens());
            blended.push_back(meter.frameBlendedScreens());
        }
        std::ostringstream ignored;
        session.finish(ignored);

        std::cout << replay << " (" << area.width() << "x" << area.height() << ", " << frames
                  << " frames, ending in " << engine.scene().name() << ")\n"
                  << "fill_screens_p50: " << screens(percentile(fills, 0.5)) << '\n'
                  << "fill_screens_max: " << screens(*std::max_element(fills.begin(), fills.end())) << '\n'
                  << "fill_screens_last: " << screens(meter.frameScreens()) << '\n'
                  << "fill_blended_screens_p50: " << screens(percentile(blended, 0.5)) << '\n'
                  << "fill_blended_screens_max: " << screens(*std::max_element(blended.begin(), blended.end())) << '\n';
        // In drawing order: the clear, the world by sorting order, then the canvases.
        std::vector<FillMeter::LayerFigure> layers = meter.layers();
        std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) {
            const auto rank = [](FillMeter::Kind kind) {
                return kind == FillMeter::Kind::Clear ? 0 : kind == FillMeter::Kind::CanvasImages ? 2
                                                            : kind == FillMeter::Kind::CanvasTexts ? 3
                                                                                                    : 1;
            };
            if (rank(a.layer.kind) != rank(b.layer.kind)) return rank(a.layer.kind) < rank(b.layer.kind);
            return a.layer.order < b.layer.order;
        });
        for (const FillMeter::LayerFigure& layer : layers) {
            if (layer.lastFrame > 0) std::cout << "  " << FillMeter::name(layer.layer) << ": " << screens(layer.lastFrame) << '\n';
        }
    }
    return ran;
}

int run(int argc, char** argv) {
    std::string window;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--window") {
        window = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::cerr << "usage: jetpurr_fill_figures [--window WxH] REPLAY...\n";
        return 2;
    }
    Log::setMinimumLevel(LogLevel::Error);
    SdlFontRasteriser fonts;
    FontRasteriser::setCurrent(&fonts);
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, {}));
    int code = 0;
    for (int i = first; i < argc; ++i) {
        if (!measure(argv[i], window)) code = 1;
    }
    FontRasteriser::setCurrent(nullptr);
    return code;
}

} // namespace
} // namespace jp

int main(int argc, char** argv) { return jp::run(argc, argv); }
