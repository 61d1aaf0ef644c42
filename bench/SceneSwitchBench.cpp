#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "DecodingDevice.h"
#include "SceneRoundTrip.h"
#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "platform/engine/Engine.h"
#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "scenes/CatSelectScene.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "scenes/ShopScene.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

// One scene entered over and over: built, its first frame stepped and drawn. With
// `coldCache` the resource cache is emptied before each entry, as the cat selection
// leaves it (it clears the cache on opening and on every browse), so the entry decodes
// every picture and clip it shows; without, it finds what the scene before left there.
// With `decoding` the frame is drawn to a DecodingDevice, as in a window, else to the
// headless device, which decodes nothing.
void enterScene(benchmark::State& state, const char* scene, bool coldCache, bool decoding = false) {
    SdlFontRasteriser fonts;
    FontRasteriser::setCurrent(&fonts);
    Log::setMinimumLevel(LogLevel::Error);
    Resources::setRoot(
        AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    auto profile = SettingsStore::openInMemory();
    PlayerProfileData player(*profile);
    {
        Engine engine;
        for (const std::string& fault : GameContent::load(engine, JETPURR_CONTENT_DIR, &player)) std::cerr << fault << '\n';
        engine.setScreenSize(540, 960);
        NullRenderDevice headless(540, 960);
        DecodingDevice window(540, 960);
        RenderDevice& device = decoding ? static_cast<RenderDevice&>(window) : headless;
        SceneRenderer renderer;
        const GameServices services = GameServices::of(engine, AdService::none(), player);
        GameScene::registerScene(services, {});
        CatSelectScene::registerScene(services);
        ShopScene::registerScene(services);
        for (auto _ : state) {
            if (coldCache) Resources::clearCache();
            engine.loadSceneNow(scene);
            engine.step(1.0f / 60.0f);
            renderer.drawFrame(engine.scene(), device);
        }
    }
    FontRasteriser::setCurrent(nullptr);
}

// Entering the main scene, as coming back from the cat selection does: the scene built
// (backdrop, cage, offer bars and all), its first frame stepped and drawn.
void BM_GameSceneEntry(benchmark::State& state) { enterScene(state, GameScene::sceneName, false); }
BENCHMARK(BM_GameSceneEntry)->Unit(benchmark::kMillisecond);

// Entering the shop: the scene built, its first frame stepped and drawn (the texts
// rasterised), as a player sees it after pressing Shop. The pictures come from the
// resource cache after the first entry, as they do in a running game.
void BM_ShopSceneEntry(benchmark::State& state) { enterScene(state, ShopScene::sceneName, false); }
BENCHMARK(BM_ShopSceneEntry)->Unit(benchmark::kMillisecond);

// Entering the cat selection from the title: the stages dressed for the chosen cat,
// the layers, the information box and the HUD. The scene empties the resource cache
// as it opens, so each entry decodes afresh whatever it was handed.
void BM_CatSelectSceneEntry(benchmark::State& state) { enterScene(state, CatSelectScene::sceneName, false); }
BENCHMARK(BM_CatSelectSceneEntry)->Unit(benchmark::kMillisecond);

// The ways out of the cat selection, which find the cache empty.
void BM_GameSceneEntryColdCache(benchmark::State& state) { enterScene(state, GameScene::sceneName, true); }
BENCHMARK(BM_GameSceneEntryColdCache)->Unit(benchmark::kMillisecond);
void BM_ShopSceneEntryColdCache(benchmark::State& state) { enterScene(state, ShopScene::sceneName, true); }
BENCHMARK(BM_ShopSceneEntryColdCache)->Unit(benchmark::kMillisecond);

// The shop as a window shows it: with its pictures still cached from the entry before
// (they are uploaded already, so nothing is decoded), and with the cache emptied.
void BM_ShopSceneEntryDecoding(benchmark::State& state) { enterScene(state, ShopScene::sceneName, false, true); }
BENCHMARK(BM_ShopSceneEntryDecoding)->Unit(benchmark::kMillisecond);
void BM_ShopSceneEntryDecodingColdCache(benchmark::State& state) {
    enterScene(state, ShopScene::sceneName, true, true);
}
BENCHMARK(BM_ShopSceneEntryDecodingColdCache)->Unit(benchmark::kMillisecond);
void BM_GameSceneEntryDecoding(benchmark::State& state) { enterScene(state, GameScene::sceneName, false, true); }
BENCHMARK(BM_GameSceneEntryDecoding)->Unit(benchmark::kMillisecond);
void BM_GameSceneEntryDecodingColdCache(benchmark::State& state) {
    enterScene(state, GameScene::sceneName, true, true);
}
BENCHMARK(BM_GameSceneEntryDecodingColdCache)->Unit(benchmark::kMillisecond);

// This process's resident memory now, in MiB (not the peak: memory that is given back
// must show).
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not had back, in MiB: a leak shows here even
// when the allocator keeps the pages resident.
double heapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double millis(std::chrono::nanoseconds t) { return std::chrono::duration<double, std::milli>(t).count(); }

// Round trips title -> cat select -> shop -> cat select -> title, as a player clicks
// them (see SceneRoundTrip); the argument is how many (10 for a quick look, 1000 for
// the figure). Reports each switch's median and
// worst cost, and the resident memory and the heap in use after 1, 10, 100, ... trips.
void BM_SceneRoundTrips(benchmark::State& state) {
    const auto trips = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SceneRoundTrip trip(trips);
        for (int done = 1; done <= trips; ++done) {
            if (!trip.run()) {
                state.SkipWithError(("trip " + std::to_string(done) + ": " + trip.failure()).c_str());
                return;
            }
            if (done == 1 || done == 10 || done == 100 || done == 1000 || done == 10000) {
                const std::string after = std::to_string(done);
                state.counters["rss_mb_" + after] = residentMb();
                state.counters["heap_mb_" + after] = heapInUseMb();
            }
        }
        for (int kind = 0; kind < SceneRoundTrip::switchKinds; ++kind) {
            std::vector<std::chrono::nanoseconds> costs = trip.costs(static_cast<SceneRoundTrip::Switch>(kind));
            std::sort(costs.begin(), costs.end());
            const std::string name = SceneRoundTrip::switchNames[static_cast<size_t>(kind)];
            state.counters[name + "_p50_ms"] = millis(costs[costs.size() / 2]);
            state.counters[name + "_max_ms"] = millis(costs.back());
        }
    }
}
BENCHMARK(BM_SceneRoundTrips)->Arg(10)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jp
