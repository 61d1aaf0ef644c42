#include "app/App.h"

#include "app/FixedStep.h"
#include "platform/engine/Engine.h"
#include "platform/drawing/Letterbox.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/headless/NullRenderDevice.h"

namespace jp {

int App::runHeadless(SdlFontRasteriser& fonts) {
    if (const std::optional<int> stop = prepare(fonts)) return *stop;
    // The game area a window of that size would show, so that a headless run plays and
    // looks like the windowed one.
    Engine engine;
    if (!loadContent(engine)) return 1;
    const Letterbox area(options_.windowWidth, options_.windowHeight);
    NullRenderDevice device(area.width(), area.height());
    SceneRenderer renderer;
    startScene(engine, area.width(), area.height());

    // Nobody sees a headless frame, so it is drawn only when a picture is asked for;
    // then every frame goes through the draw pass (into the null device), as in a
    // window, and the picture is of a run that drew all along.
    const bool draws = !options_.screenshot.empty();
    constexpr float frameSeconds = static_cast<float>(FixedStep::defaultStepSeconds);
    session_.begin(engine);
    while (!finished()) {
        if (draws) stepFrame(engine, frameSeconds, &renderer, &device);
        else stepFrame(engine, frameSeconds);
    }
    const bool sessionWritten = session_.finish(out_);
    // The picture is of the last frame as it was played.
    const bool saved = options_.screenshot.empty() || saveScreenshot(engine);
    endRun(engine);
    return saved && sessionWritten ? 0 : 1;
}

} // namespace jp
