// jetpurr_frame_figures [--tutorial-done] [--where] [--warm-up N] REPLAY [FRAMES [COSTS]]: the per-frame figures
// of a replayed session, as the app runs it headless with every frame drawn (to the null
// device, as a window draws): the first simulated frame's cost, the worst one after it,
// and the heap allocations (malloc and everything on top of it, SDL_ttf's included) of
// each frame that taps once the game has warmed up, and of every frame after the first N
// (2000 unless told; the replay's first round through the screens it visits), with the
// worst one's frame and screen (the scene, and the game scene's screen). One "name: value"
// line each. With COSTS, every
// frame's simulation cost in microseconds goes there too, one a line: the run is the
// same every time, so the least of a few runs' costs of a frame leaves out the moments
// another process had the core (bench/figures.sh does that). With --tutorial-done the
// profile starts as a player's who has done the tutorial, whose taps make no guide lines.
// With --where, each allocation of a tapping frame counted in tap_frame_allocations_max
// (and each allocation of a frame counted in frame_allocations_after_warm_up_max)
// has its call stack written to the standard error, as backtrace_symbols_fd writes it
// (addr2line turns the offsets into lines): that is how a new source is found.
#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "heapcount/HeapCount.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/SessionHarness.h"
#include "platform/engine/Engine.h"
#include "platform/input/Key.h"
#include "platform/drawing/Letterbox.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Resources.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "profile/PlayerProfileData.h"
#include "platform/adverts/AdService.h"
#include "platform/animation/Animator.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"
#include "scenes/ShopScene.h"
#include "scenes/GameServices.h"

namespace {

// The call stacks of a frame's allocations, for --where: fixed storage, as an allocation
// cannot allocate to say where it came from.
constexpr int stackDepth = 24;
constexpr int stacksPerFrame = 64;
struct Stack {
    void* at[stackDepth];
    int depth;
};
Stack stacks[stacksPerFrame];
int stacksTaken = 0; // this frame's allocations, past stacksPerFrame too
std::atomic<bool> takingStacks{false};
thread_local bool insideBacktrace = false; // backtrace's own first call allocates

// The heap counter's observer: every allocation of the process, the libraries' too.
void takeStack() {
    if (!takingStacks.load(std::memory_order_relaxed) || insideBacktrace) return;
    insideBacktrace = true;
    if (stacksTaken < stacksPerFrame) {
        Stack& stack = stacks[stacksTaken];
        stack.depth = backtrace(stack.at, stackDepth);
    }
    ++stacksTaken;
    insideBacktrace = false;
}
} // namespace

namespace jp {
namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// Taps of the first games warm the caches up (glyphs, routine frames, draw lists).
constexpr int warmUpTaps = 20;

// The scene's newest object and how many there are: either changes exactly when a frame
// made or ended objects.
struct Census {
    uint64_t newest = 0;
    size_t objects = 0;
    bool operator==(const Census&) const = default;
};

void countBelow(const SceneObject& object, Census& census) {
    census.newest = std::max(census.newest, object.creationOrder());
    ++census.objects;
    for (size_t i = 0; i < object.childCount(); ++i) countBelow(object.child(i), census);
}

Census censusOf(Scene& scene) {
    Census census;
    for (size_t i = 0; i < scene.rootCount(); ++i) countBelow(scene.rootObject(i), census);
    return census;
}

bool tapped(const Input& input) {
    if (input.keyDownNow(Key::Space)) return true;
    for (int i = 0; i < input.touchCountNow(); ++i) {
        if (input.touchNow(i).phase == TouchPhase::Began) return true;
    }
    return false;
}

// Which screen shows: the scene's name, and the game scene's screen.
std::string screenOf(Engine& engine) {
    Scene& scene = engine.scene();
    std::string name = scene.name();
    if (SceneObject* screens = scene.find("Screens")) {
        if (const Animator* animator = screens->getComponent<Animator>()) name += "/" + animator->currentStateName();
    }
    return name;
}

void writeStacks(int frame) {
    std::cerr << "where: frame " << frame << ", " << stacksTaken << " allocations\n";
    for (int i = 0; i < std::min(stacksTaken, stacksPerFrame); ++i) {
        std::cerr << "where: allocation " << i + 1 << '\n' << std::flush;
        backtrace_symbols_fd(stacks[i].at, stacks[i].depth, 2);
    }
}

int run(const std::string& replay, int frames, const char* costsFile, bool tutorialDone, bool where, int warmUpFrames) {
    Log::setMinimumLevel(LogLevel::Warning);
    if (where) {
        // backtrace loads its unwinder on first use: done here, not in a frame.
        void* warm[1];
        backtrace(warm, 1);
        heapcount::setObserver(takeStack);
    }
    SdlFontRasteriser fonts;
    FontRasteriser::setCurrent(&fonts);
    Resources::setRoot(
        AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, {}));
    std::unique_ptr<SettingsStore> profile = SettingsStore::openInMemory();
    if (tutorialDone) profile->setString(PlayerProfileData::tutorialCompletedKey, "true");
    PlayerProfileData player(*profile);
    int code = 0;
    {
        Engine engine;
        for (const std::string& fault : GameContent::load(engine, JETPURR_CONTENT_DIR, &player)) std::cerr << fault << '\n';
        Options options;
        options.headless = true;
        options.replay = replay;
        SessionHarness session;
        if (session.open(options, std::cerr)) return 2;
        const Letterbox area(options.windowWidth, options.windowHeight);
        NullRenderDevice device(area.width(), area.height());
        SceneRenderer renderer;
        Random::seed(1);
        engine.setScreenSize(area.width(), area.height());
        const GameServices services = GameServices::of(engine, AdService::none(), player);
        GameScene::registerScene(services, {});
        CatSelectScene::registerScene(services);
        ShopScene::registerScene(services);
        engine.loadSceneNow(GameScene::sceneName);
        renderer.drawFrame(engine.scene(), device);
        session.begin(engine);

        double firstMicros = 0, worstMicros = 0;
        int worstFrame = 0, taps = 0, measuredTaps = 0, tapsMakingObjects = 0;
        uint64_t worstTap = 0, worstTapSimulation = 0, worstTapDrawing = 0, worstTapWithObjects = 0;
        bool madeBefore = true;
        // Every frame after the warm-up's, but those that make or end objects (a pattern, a
        // new game, a scene) or follow one that did.
        int quietFrames = 0, worstQuietFrame = 0;
        uint64_t worstQuiet = 0;
        std::string worstQuietScreen = "-";
        Census census = censusOf(engine.scene());
        std::vector<float> costs;
        costs.reserve(static_cast<size_t>(frames));
        for (int frame = 1; frame <= frames; ++frame) {
            session.beforeFrame(engine);
            stacksTaken = 0;
            takingStacks.store(where, std::memory_order_relaxed);
            const uint64_t atStart = heapcount::allocations();
            const auto before = std::chrono::steady_clock::now();
            engine.step(frameSeconds);
            const auto simulated = std::chrono::steady_clock::now();
            const uint64_t atSimulated = heapcount::allocations();
            renderer.drawFrame(engine.scene(), device);
            const uint64_t atDrawn = heapcount::allocations();
            takingStacks.store(false, std::memory_order_relaxed);
            session.afterFrame(engine, profile.get(), {});

            const double micros = std::chrono::duration<double, std::micro>(simulated - before).count();
            costs.push_back(static_cast<float>(micros));
            if (frame == 1) {
                firstMicros = micros;
            } else if (micros > worstMicros) {
                worstMicros = micros;
                worstFrame = frame;
            }
            const Census now = censusOf(engine.scene());
            const bool made = !(now == census);
            census = now;
            const uint64_t allocated = atDrawn - atStart;
            bool stacksWritten = false;
            if (frame > warmUpFrames && !made && !madeBefore) {
                ++quietFrames;
                if (allocated > worstQuiet) {
                    worstQuiet = allocated;
                    worstQuietFrame = frame;
                    worstQuietScreen = screenOf(engine);
                }
                if (where && allocated > 0) {
                    writeStacks(frame);
                    stacksWritten = true;
                }
            }
            if (tapped(engine.input()) && ++taps > warmUpTaps) {
                ++measuredTaps;
                worstTapWithObjects = std::max(worstTapWithObjects, atDrawn - atStart);
                // A frame that makes or ends objects (a pattern, a new game), or follows one
                // that did (new patterns load their pictures as they start), allocates for
                // them, tap or not: the tap's own figure leaves those out.
                if (made || madeBefore) {
                    ++tapsMakingObjects;
                } else {
                    worstTap = std::max(worstTap, atDrawn - atStart);
                    worstTapSimulation = std::max(worstTapSimulation, atSimulated - atStart);
                    worstTapDrawing = std::max(worstTapDrawing, atDrawn - atSimulated);
                    if (where && atDrawn != atStart && !stacksWritten) writeStacks(frame);
                }
            }
            madeBefore = made;
        }
        session.finish(std::cout);
        if (costsFile) {
            std::ofstream out(costsFile);
            for (float c : costs) out << c << '\n';
            if (!out) code = 1;
        }
        std::cout << "first_sim_frame_us: " << firstMicros << '\n'
                  << "worst_sim_frame_after_first_us: " << worstMicros << '\n'
                  << "worst_sim_frame_after_first_at: " << worstFrame << '\n'
                  << "tap_frames_measured: " << measuredTaps << '\n'
                  // The tutorial makes an object for each of a new player's first taps.
                  << "tap_frames_making_objects: " << tapsMakingObjects << '\n'
                  << "tap_frame_allocations_with_objects_max: " << worstTapWithObjects << '\n'
                  << "tap_frame_allocations_max: " << worstTap << '\n'
                  << "tap_frame_allocations_simulation_max: " << worstTapSimulation << '\n'
                  << "tap_frame_allocations_drawing_max: " << worstTapDrawing << '\n'
                  << "frames_after_warm_up_measured: " << quietFrames << '\n'
                  << "frame_allocations_after_warm_up_max: " << worstQuiet << '\n'
                  << "frame_allocations_after_warm_up_at: " << worstQuietFrame << '\n'
                  << "frame_allocations_after_warm_up_screen: " << worstQuietScreen << '\n';
        if (measuredTaps == 0 || quietFrames == 0) code = 1;
    }
    FontRasteriser::setCurrent(nullptr);
    return code;
}

} // namespace
} // namespace jp

int main(int argc, char** argv) {
    bool tutorialDone = false, where = false;
    int warmUpFrames = 2000;
    for (; argc > 1 && argv[1][0] == '-' && argv[1][1] == '-'; --argc, ++argv) {
        const std::string flag = argv[1];
        if (flag == "--tutorial-done") {
            tutorialDone = true;
        } else if (flag == "--where") {
            where = true;
        } else if (flag == "--warm-up" && argc > 2) {
            warmUpFrames = std::atoi(argv[2]);
            --argc;
            ++argv;
        } else {
            std::cerr << "jetpurr_frame_figures: unknown option " << flag << '\n';
            return 2;
        }
    }
    if (argc < 2) {
        std::cerr << "usage: jetpurr_frame_figures [--tutorial-done] [--where] [--warm-up N] REPLAY [FRAMES [COSTS]]\n";
        return 2;
    }
    return jp::run(argv[1], argc > 2 ? std::atoi(argv[2]) : 20000, argc > 3 ? argv[3] : nullptr, tutorialDone,
                   where, warmUpFrames);
}
