/*
 * Fixes when routines run, wait and end. A Stepper's routines write marks into a trace owned by
 * the fixture: startRoutine() runs the first part at once, and step() resumes whatever is due, so
 * reading the trace between steps shows which frame a part ran in. Delayed and posted calls are
 * checked the same way, with counters. Two tests count allocations, to show that routines can
 * start without new memory once room for them exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class Stepper : public Behaviour {
public:
    // Kept outside the behaviour so that tests can read it after the object is gone.
    explicit Stepper(std::vector<std::string>& out) : trace(out) {}
    std::vector<std::string>& trace;

    Routine counting(int steps) {
        for (int i = 0; i < steps; ++i) {
            trace.push_back("step" + std::to_string(i));
            co_await nextFrame();
        }
        trace.push_back("done");
    }
    Routine waiting(float seconds) {
        trace.push_back("before");
        co_await waitSeconds(seconds);
        trace.push_back("after");
    }
    // Takes a pointer because the handle exists only once startRoutine() has returned, and by then
    // the first part has already run. It is read after the wait, when the caller has filled it in.
    Routine stopsItself(RoutineHandle* self) {
        trace.push_back("running");
        co_await nextFrame();
        stopRoutine(*self);
        trace.push_back("still in this step");
        co_await nextFrame();
        trace.push_back("never");
    }
    Routine throws() {
        // The wait moves the failure out of the startRoutine() call and into a later frame, where
        // the engine does the resuming.
        co_await nextFrame();
        throw std::runtime_error("broken pattern");
    }
};

class RoutineTest : public ::testing::Test, public test::SceneFixture {
protected:
    std::vector<std::string> trace;
    // Must stay below `trace`: members are initialized in order of declaration, and this one hands
    // the trace on.
    Stepper& stepper = object("s").addComponent<Stepper>(trace);
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCallAndLaterOnesOncePerFrame) {
    // Two waits take two frames: step0 inside this call, step1 after the first frame, done after
    // the second.
    RoutineHandle h = stepper.startRoutine(stepper.counting(2));
    EXPECT_EQ(stepper.trace, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(stepper.isRoutineRunning(h));
    step();
    EXPECT_EQ(stepper.trace.back(), "step1");
    step();
    EXPECT_EQ(stepper.trace.back(), "done");
    EXPECT_FALSE(stepper.isRoutineRunning(h));
    stepper.stopRoutine(h); // ended: no-op
    stepper.stopRoutine({}); // none: no-op
}

TEST_F(RoutineTest, WaitSecondsAccumulatesTheFrameTimesAfterTheStep) {
    struct Case {
        float wait, frameTime;
        int framesUntilResumed;
    };
    // At 0.2 a frame, a wait of 0.5 ends in the third: 0.2, 0.4, 0.6. A wait of zero still costs
    // one frame, and one long frame can cover a whole wait.
    for (const Case c : {Case{0.5f, 0.25f, 2}, Case{0.5f, 0.2f, 3}, Case{0.0f, 0.1f, 1}, Case{1.0f, 2.0f, 1}}) {
        stepper.trace.clear();
        stepper.startRoutine(stepper.waiting(c.wait));
        int frames = 0;
        // The limit keeps a routine that never resumes from hanging the test.
        while (stepper.trace.back() != "after" && frames < 100) {
            step(1, c.frameTime);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResumed) << "wait " << c.wait << " at " << c.frameTime;
    }
}

TEST_F(RoutineTest, RoutinesResumeAfterTheFramesUpdates) {
    struct Order : Behaviour {
        std::vector<std::string>* out;
        Routine r() {
            for (;;) {
                co_await nextFrame();
                out->push_back("routine");
            }
        }
        void start() override { startRoutine(r()); }
        void update() override { out->push_back("update"); }
    };
    std::vector<std::string> out;
    // Setting the pointer after addComponent() is early enough, as the hooks that use it first run
    // in the step below.
    object("o").addComponent<Order>().out = &out;
    step(2);
    // The routine begins in the first frame's start(), but its wait is not over in that same
    // frame, so it resumes only after the second update.
    EXPECT_EQ(out, (std::vector<std::string>{"update", "update", "routine"}));
}

TEST_F(RoutineTest, StoppingEndsItAtOnceEvenFromInsideItself) {
    RoutineHandle h = stepper.startRoutine(stepper.counting(5));
    stepper.stopRoutine(h);
    step(3);
    EXPECT_EQ(stepper.trace, (std::vector<std::string>{"step0"}));

    stepper.trace.clear();
    RoutineHandle self;
    self = stepper.startRoutine(stepper.stopsItself(&self));
    step(3);
    EXPECT_EQ(stepper.trace, (std::vector<std::string>{"running", "still in this step"}));
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesSilently) {
    stepper.startRoutine(stepper.counting(5));
    bool called = false;
    stepper.invoke([&] { called = true; }, 0.1f);
    stepper.sceneObject().destroy();
    step(20);
    // Reads the fixture's own trace, since `stepper` now refers to a destroyed object.
    EXPECT_EQ(trace, (std::vector<std::string>{"step0"}));
    EXPECT_FALSE(called);
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsBackOnceTheDelayHasPassed) {
    int calls = 0;
    // Doubling 0.1f gives exactly 0.2f, so the second frame just reaches the delay, and reaching
    // it is enough.
    stepper.invoke([&] { ++calls; }, 0.2f);
    EXPECT_EQ(calls, 0);
    step(1, 0.1f);
    EXPECT_EQ(calls, 0);
    step(1, 0.1f);
    EXPECT_EQ(calls, 1);
    step(5, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    stepper.startRoutine(stepper.throws());
    step(2);
    EXPECT_TRUE(log().has(LogLevel::Error, "A routine failed and was ended: broken pattern"));
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingRoutinesAgainAllocatesNothingOnceWarmedUp) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    auto startAndFinish = [&] {
        stepper.startRoutine(stepper.counting(1));
        step(2);
    };
    // The warm-up: what the first run allocates is kept for reuse, and counting begins only
    // afterwards.
    startAndFinish();
    // Ten runs add twenty marks. Room for them is made here, so that the trace's own growth is not
    // counted against the routines.
    trace.reserve(trace.size() + 64);
    const test::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) startAndFinish();
    EXPECT_EQ(allocations.count(), 0u);
}

class Napper : public Behaviour {
public:
    Routine nap() {
        co_await nextFrame();
        ++woke;
    }
    int woke = 0;
};

// Room made ahead, as a scene is built, for more small routines at once than any frame
// ran before: starting them all in one frame allocates nothing.
TEST_F(RoutineTest, RoomMadeAheadLetsManyRoutinesStartAtOnceWithoutAllocating) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    constexpr int atOnce = 500; // more than any other test runs together
    Napper& napper = object("napper").addComponent<Napper>();
    Routine::reserveFrames(atOnce, 192);
    engine().routines().reserve(atOnce);
    size_t allocated = 0;
    {
        const test::AllocationCounter allocations;
        for (int i = 0; i < atOnce; ++i) napper.startRoutine(napper.nap());
        // Taken before the block ends, so that only the starts are measured and not the frame that
        // resumes them.
        allocated = allocations.count();
    }
    step();
    EXPECT_EQ(napper.woke, atOnce);
    EXPECT_EQ(allocated, 0u);
}

TEST_F(RoutineTest, PostedCallsRunInALaterFrame) {
    int calls = 0;
    engine().postToNextFrame([&] {
        ++calls;
        // Posted while posted calls are being run, it must wait for another frame: running it in
        // the same one would make the count 2 after the first step, and a call that keeps posting
        // itself would never let the frame end.
        engine().postToNextFrame([&] { ++calls; });
    });
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace jp
