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
#include "scenes/GameScene.h"

namespace jp {
namespace {

// Entering the main scene, as coming back from the cat selection does: the scene built
// (backdrop, cage, offer bars and all), its first frame stepped and drawn. The batch
// loads of the backdrop and the kitten release the resource cache each time, so every
// entry decodes its pictures afresh, as it does in a running game.
void BM_GameSceneEntry(benchmark::State& state) {
    SdlFontRasteriser fonts;
    FontRasteriser::setCurrent(&fonts);
    Log::setMinimumLevel(LogLevel::Warning);
    Resources::setRoot(
        AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    auto profile = SettingsStore::openInMemory();
    SettingsStore::setCurrent(profile.get());
    {
        Engine engine;
        for (const std::string& fault : GameContent::load(JETPURR_CONTENT_DIR)) std::cerr << fault << '\n';
        engine.setScreenSize(540, 960);
        NullRenderDevice device(540, 960);
        SceneRenderer renderer;
        GameScene::registerScene({});
        for (auto _ : state) {
            engine.loadSceneNow(GameScene::sceneName);
            engine.step(1.0f / 60.0f);
            renderer.drawFrame(engine.scene(), device);
        }
    }
    SettingsStore::setCurrent(nullptr);
    FontRasteriser::setCurrent(nullptr);
}
BENCHMARK(BM_GameSceneEntry)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace jp
