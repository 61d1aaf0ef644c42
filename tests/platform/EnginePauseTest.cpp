#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/Time.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

std::vector<std::string> events;

// Every hook a paused frame must skip or run, with the game time it saw, plus a frame
// routine, a delayed call and a posted call that count simulated time.
class Watcher : public Behaviour {
public:
    int routineSteps = 0;
    bool delayedCallDone = false;
    bool pauseOnFocusLoss = false;

    void start() override {
        events.push_back("start");
        startRoutine(counting());
        invoke([this] { delayedCallDone = true; }, 0.5f);
    }
    void fixedUpdate() override { events.push_back("fixed"); }
    void update() override { events.push_back("update"); }
    void pausedUpdate() override {
        events.push_back("paused t=" + std::to_string(Time::time()).substr(0, 4) +
                         " dt=" + std::to_string(Time::deltaTime()).substr(0, 4) +
                         " frame=" + std::to_string(Time::frameSeconds()).substr(0, 4));
    }
    void onFocusLost() override {
        events.push_back("focus lost");
        if (pauseOnFocusLoss) Engine::current().pause();
    }

private:
    Routine counting() {
        for (;;) {
            ++routineSteps;
            co_await nextFrame();
        }
    }
};

class EnginePauseTest : public ::testing::Test, public test::SceneFixture {
protected:
    void SetUp() override { events.clear(); }

    void loseFocus() {
        InputEvent e;
        e.type = InputEvent::Type::FocusLost;
        engine().input().queue(e);
    }
};

TEST_F(EnginePauseTest, APausedFrameRunsOnlyThePausedHookAndGameTimeStandsStill) {
    Watcher& w = object("w").addComponent<Watcher>();
    step(); // start, and the routine's first step
    const float timeBefore = Time::time();
    const int stepsBefore = w.routineSteps;
    const uint64_t frameBefore = Time::frameCount();
    bool posted = false;
    engine().postToNextFrame([&] { posted = true; });
    events.clear();

    engine().pause();
    step(120, 1.0f / 60.0f);
    EXPECT_EQ(events.size(), 120u);
    // The frame's own length still counts, for what runs on the clock (a countdown).
    EXPECT_EQ(events.front(), "paused t=" + std::to_string(timeBefore).substr(0, 4) + " dt=0.00 frame=0.01");
    EXPECT_EQ(w.routineSteps, stepsBefore);
    EXPECT_FALSE(w.delayedCallDone) << "two seconds of pause are no game time";
    EXPECT_FALSE(posted);
    EXPECT_FLOAT_EQ(Time::time(), timeBefore);
    // Input frames go on, so a press during the pause is seen in exactly one frame.
    EXPECT_EQ(Time::frameCount(), frameBefore + 120);

    events.clear();
    engine().resume();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"fixed", "update"}));
    EXPECT_EQ(w.routineSteps, stepsBefore + 1);
    EXPECT_TRUE(posted);
    // The delayed call waits for its half second of game time, not of the clock.
    step(28);
    EXPECT_FALSE(w.delayedCallDone);
    step(2);
    EXPECT_TRUE(w.delayedCallDone);
}

TEST_F(EnginePauseTest, ABehaviourShownByThePauseAnswersBeforeItStarts) {
    SceneObject& screen = object("screen");
    screen.setActive(false);
    Watcher& w = screen.addComponent<Watcher>();
    step();
    engine().pause();
    screen.setActive(true); // what a pause screen does as it opens
    events.clear();
    step();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("paused", 0), 0u);
    EXPECT_EQ(w.routineSteps, 0) << "start() waits for the game to run again";
    engine().resume();
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update"}));
}

TEST_F(EnginePauseTest, APauseAskedOnAFocusLossStopsThatVeryFrame) {
    Watcher& w = object("w").addComponent<Watcher>();
    w.pauseOnFocusLoss = true;
    step();
    events.clear();
    loseFocus();
    step();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "focus lost");
    EXPECT_EQ(events[1].rfind("paused", 0), 0u) << events[1];
    EXPECT_TRUE(engine().paused());
    // Only the frame that saw it is told.
    events.clear();
    step();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(EnginePauseTest, APausedFrameStillDestroysAndLoadsAndTheNewSceneRuns) {
    SceneManager::registerScene("Next", [] { SceneObject::create("fresh").addComponent<Watcher>(); });
    SceneObject& doomed = object("doomed");
    step();
    engine().pause();
    doomed.destroy();
    SceneManager::loadScene("Next");
    step();
    EXPECT_EQ(engine().scene().name(), "Next");
    EXPECT_FALSE(engine().paused()) << "a pause belongs to its scene";
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update"}));
}

} // namespace
} // namespace jp
