#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneRenderer.h"
#include "platform/SettingsStore.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "scenes/ShopScene.h"

namespace jp {
namespace {

// Entering the shop: the scene built, its first frame stepped and drawn (the texts
// rasterised), as a player sees it after pressing Shop. The pictures come from the
// resource cache after the first entry, as they do in a running game.
void BM_ShopSceneEntry(benchmark::State& state) {
    SdlFontRasteriser fonts;
    FontRasteriser::setCurrent(&fonts);
    Log::setMinimumLevel(LogLevel::Warning);
    Resources::setRoot(
        AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, {}));
    auto profile = SettingsStore::openInMemory();
    SettingsStore::setCurrent(profile.get());
    {
        Engine engine;
        for (const std::string& fault : GameContent::load(JETPURR_CONTENT_DIR)) std::cerr << fault << '\n';
        engine.setScreenSize(540, 960);
        NullRenderDevice device(540, 960);
        SceneRenderer renderer;
        ShopScene::registerScene();
        for (auto _ : state) {
            engine.loadSceneNow(ShopScene::sceneName);
            engine.step(1.0f / 60.0f);
            renderer.drawFrame(engine.scene(), device);
        }
    }
    SettingsStore::setCurrent(nullptr);
    FontRasteriser::setCurrent(nullptr);
}
BENCHMARK(BM_ShopSceneEntry)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jp
