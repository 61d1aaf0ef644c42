#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/SessionHarness.h"
#include "platform/engine/Engine.h"
#include "platform/drawing/Letterbox.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Resources.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game as `jetpurr --headless --autoplay` runs it: the real scene, content
// and assets, the bot at the controls, each frame simulated and drawn to the null
// device. Games follow one another, so the figure covers title, play and game over.
class BotSession {
public:
    BotSession() : profile_(SettingsStore::openInMemory()), player_(*profile_), device_(540, 960) {
        Log::setMinimumLevel(LogLevel::Warning);
        FontRasteriser::setCurrent(&fonts_);
        Random::seed(7);
        Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
        for (const std::string& fault : GameContent::load(engine_, JETPURR_CONTENT_DIR, &player_)) std::cerr << fault << '\n';
        Options options;
        options.autoplay = true;
        harness_.open(options, std::cerr);
        harness_.seedBot(7);
        const Letterbox area(540, 960);
        engine_.setScreenSize(area.width(), area.height());
        GameScene::registerScene(GameServices::of(engine_, AdService::none(), player_), {});
        engine_.loadSceneNow(GameScene::sceneName);
        harness_.begin(engine_);
    }

    void frame() {
        harness_.beforeFrame(engine_);
        engine_.step(kFrame);
        renderer_.drawFrame(engine_.scene(), device_);
        harness_.afterFrame(engine_, profile_.get(), {});
    }
    const RunStats& stats() const { return harness_.stats(); }

private:
    // The game's texts, drawn as the app draws them.
    SdlFontRasteriser fonts_;
    std::unique_ptr<SettingsStore> profile_;
    PlayerProfileData player_;
    NullRenderDevice device_;
    SceneRenderer renderer_;
    Engine engine_;
    SessionHarness harness_;
};

// One simulated frame of a bot session.
void BM_GameFrameWithBot(benchmark::State& state) {
    BotSession session;
    for (auto _ : state) session.frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["games"] = static_cast<double>(session.stats().games());
    // The bot's own share, timed apart from the frames (its decisions come before each).
    const RunStatsHistogram& bot = session.stats().botDecisions();
    state.counters["bot_us_per_frame"] = bot.count() > 0 ? bot.totalMicros() / static_cast<double>(bot.count()) : 0.0;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrameWithBot)->Unit(benchmark::kMicrosecond)->Iterations(100000);

} // namespace
} // namespace jp
