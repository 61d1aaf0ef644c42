/*
 * Pins down the frame-by-frame timing of the easing routines: in which frame a value arrives, when
 * completion follows, and what happens on no duration, on a stop, on faults and across scene
 * changes. Tests advance an engine by fixed time steps, start an ease between two steps, and
 * compare what was recorded with frame numbers counted from the starting call. A table of starters
 * lets the same checks run over the value, vector, colour, position and scale eases, with one
 * recorder serving both the eases that call back and those that move an object. An ease uses the
 * time step of the frame it is started in, so a test first steps with the delta it wants. The last
 * tests cover allocation and two engines living at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "easing/Easing.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// What a routine did, frame by frame: the x (or r) of each delivery and the frame it
// came in, and the frame of OnComplete (0: never).
struct Probe {
    // Runs parallel to values for the kinds that call back. The object kinds put a resting value
    // into values without a frame here, so there values is one longer until a test erases that
    // entry.
    std::vector<uint64_t> deliveryFrames;
    std::vector<float> values;
    // Zero can stand for never because the tests step the engine before starting a probed ease, so
    // a real completion has a frame number above zero.
    uint64_t completedFrame = 0;
    // For the kinds that move an object instead of calling back.
    Ref<SceneObject> target;
    // Set together with target by the object kinds, and called by look() only when target is set.
    std::function<float(SceneObject&)> read;

    // Records the engine's current frame, so it has to be called in the frame the value belongs
    // to: from within the ease's callback, or from look() before the next step.
    void delivered(float x) {
        deliveryFrames.push_back(Time::frameCount());
        values.push_back(x);
    }
    // The returned function holds a pointer to this probe. The probe must therefore stay at its
    // address until its routine has completed, been stopped, or gone with its scene.
    std::function<void()> onComplete() {
        return [this] { completedFrame = Time::frameCount(); };
    }
    // Object kinds: a change since the last look counts as a delivery in this frame.
    void look() {
        // The kinds that call back have no target, so for them a look changes nothing and the
        // tests can call it for any kind.
        if (!target) return;
        const float x = read(*target);
        // Two equal readings in a row count as no delivery. That suits a rising ease from 0 to 10,
        // where a new step gives a new x, and it keeps a finished or stopped object from adding
        // entries.
        if (values.empty() || x != values.back()) delivered(x);
    }
};

// One easing operation, started with a start of 0 and an end of 10 on its first
// component, Linear unless told otherwise.
struct Kind {
    const char* name;
    // 2 for the value and vector eases, 1 for colour, position and scale. The no-duration test
    // also uses it to tell the two groups apart.
    uint64_t framesFromLastDeliveryToComplete;
    // The routine may go on using the probe after this returns, so a caller keeps the probe alive
    // until the routine has ended.
    std::function<RoutineHandle(float duration, Ease ease, Probe&)> start;
};

// Built once and shared by the tests. The entries keep no state of their own: what a run records
// goes into the probe passed to start. The scene-change test takes entry 0 for its EaseValue, so
// that one must stay first.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"EaseValue", 2,
         [](float d, Ease e, Probe& p) {
             return Easing::EaseValue(0.0f, 10.0f, d, e, [&p](float v) { p.delivered(v); }, p.onComplete());
         }},
        {"EaseVector 2D", 2,
         [](float d, Ease e, Probe& p) {
             return Easing::EaseVector(Vector2{0, 0}, Vector2{10, 1}, d, e,
                                       [&p](Vector2 v) { p.delivered(v.x); }, p.onComplete());
         }},
        {"EaseVector 3D", 2,
         [](float d, Ease e, Probe& p) {
             return Easing::EaseVector(Vector3{0, 0, 0}, Vector3{10, 1, 1}, d, e,
                                       [&p](Vector3 v) { p.delivered(v.x); }, p.onComplete());
         }},
        {"EaseVector 4D", 2,
         [](float d, Ease e, Probe& p) {
             return Easing::EaseVector(Vector4{0, 0, 0, 0}, Vector4{10, 1, 1, 1}, d, e,
                                       [&p](Vector4 v) { p.delivered(v.x); }, p.onComplete());
         }},
        {"EaseColour", 1,
         [](float d, Ease e, Probe& p) {
             return Easing::EaseColour(Colour{0, 0, 0, 0}, Colour{10, 1, 1, 1}, d, e,
                                       [&p](Colour c) { p.delivered(c.r); }, p.onComplete());
         }},
        {"EasePosition", 1,
         [](float d, Ease e, Probe& p) {
             SceneObject& o = SceneObject::create("mover");
             p.target = o;
             p.read = [](SceneObject& t) { return t.transform().position().x; };
             // Put in directly and not through delivered(), so that no frame is recorded for it.
             // Without it the first look would find values empty and count the untouched object as
             // a delivery, which would fail the no-duration test.
             p.values.push_back(0.0f); // where it stands
             return Easing::EasePosition(o, Vector3{10, 0, 0}, d, e, false, p.onComplete());
         }},
        {"EaseScale", 1,
         [](float d, Ease e, Probe& p) {
             SceneObject& o = SceneObject::create("grower");
             // A scale ease begins at the scale the object has, so x is set to 0 here to give the
             // same run from 0 to 10 as the other kinds.
             o.transform().setLocalScale({0, 1, 1});
             p.target = o;
             p.read = [](SceneObject& t) { return t.transform().localScale().x; };
             p.values.push_back(0.0f);
             return Easing::EaseScale(o, Vector3{10, 1, 1}, d, e, p.onComplete());
         }},
    };
    return all;
}

class EasingRoutinesTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Runs `frames` frames of `dt`, looking at the probe after each.
    void run(Probe& probe, int frames, float dt) {
        // Steps one frame at a time because a look compares two readings: stepping several frames
        // together would hide the changes between them and put the last one under the wrong frame.
        for (int i = 0; i < frames; ++i) {
            step(1, dt);
            probe.look();
        }
    }
    size_t holderCount() {
        size_t n = 0;
        for (size_t i = 0; i < engine().scene().rootCount(); ++i) {
            // An object already marked for destruction is left out, so a holder on its way out
            // does not count beside its successor.
            const SceneObject& o = engine().scene().rootObject(i);
            if (o.name() == "EasingUtility" && !o.isDestroying()) ++n;
        }
        return n;
    }
};

// With a duration of 1 and steps of 0.25, a start in frame S delivers 2.5 in S, then 5, 7.5 and 10
// in S+1 to S+3. Completion comes in S+5 for the value and vector eases and in S+4 for the others,
// so the six frames run after the start are enough for both.
TEST_F(EasingRoutinesTest, DeliversOncePerFrameFromTheStartingCallAndCompletesPerKind) {
    for (const Kind& kind : kinds()) {
        step(1, 0.25f); // the frame in which the routine starts
        const uint64_t startFrame = engine().frameCount();
        Probe probe;
        kind.start(1.0f, Ease::Linear, probe);
        // The first delivery happens inside the starting call. For an object kind it has to be
        // looked at now, before the next step moves the object on.
        probe.look();
        run(probe, 6, 0.25f);

        if (probe.target) probe.values.erase(probe.values.begin()); // the resting value
        // Exact comparison works because quarters, and ten times them, have exact binary forms.
        // Another time step could need a tolerance.
        EXPECT_EQ(probe.values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f})) << kind.name;
        EXPECT_EQ(probe.deliveryFrames, (std::vector<uint64_t>{startFrame, startFrame + 1, startFrame + 2,
                                                               startFrame + 3}))
            << kind.name;
        EXPECT_EQ(probe.completedFrame, startFrame + 3 + kind.framesFromLastDeliveryToComplete) << kind.name;
    }
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(EasingRoutinesTest, NoDurationDeliversNothingAndCompletesAtOnceOrNextFrame) {
    for (const Kind& kind : kinds()) {
        for (float duration : {0.0f, -1.0f}) {
            step(1, 0.25f);
            const uint64_t startFrame = engine().frameCount();
            Probe probe;
            const RoutineHandle handle = kind.start(duration, Ease::Linear, probe);
            // Taken before any further step, which is what separates completing inside the call
            // from completing later.
            const bool completedInCall = probe.completedFrame != 0;
            run(probe, 3, 0.25f);

            const std::string what = std::string(kind.name) + " over " + std::to_string(duration);
            EXPECT_TRUE(probe.deliveryFrames.empty()) << what;
            if (kind.framesFromLastDeliveryToComplete == 2) {
                EXPECT_EQ(probe.completedFrame, startFrame + 1) << what;
                // The routine has ended by now, so this tells what the call returned and not that
                // something is still running: the routine outlived its starting call.
                EXPECT_TRUE(handle) << what;
            } else {
                EXPECT_TRUE(completedInCall) << what;
                EXPECT_EQ(probe.completedFrame, startFrame) << what;
                EXPECT_FALSE(handle) << what; // it ended before the call returned
            }
        }
    }
}

// The step of 2 is twice the duration, so progress is cut off at the end and a single delivery
// remains. ExpoOut gives 10 * (1 - 2^-10) = 9.990234375 there, which shows that the last value is
// the curve's own and is not replaced by the end value.
TEST_F(EasingRoutinesTest, AFrameLongerThanTheDurationDeliversTheFinalValueInTheStartingCall) {
    struct Case {
        Ease ease;
        float expected;
    };
    for (const Case& c : {Case{Ease::Linear, 10.0f}, Case{Ease::QuadIn, 10.0f},
                          Case{Ease::ExpoOut, 9.990234375f}}) { // Expo ends 0.1 % short
        step(1, 2.0f);
        Probe probe;
        Easing::EaseValue(0.0f, 10.0f, 1.0f, c.ease, [&probe](float v) { probe.delivered(v); }, probe.onComplete());
        ASSERT_EQ(probe.values.size(), 1u);
        EXPECT_FLOAT_EQ(probe.values[0], c.expected);
        step(2, 2.0f);
        EXPECT_EQ(probe.values.size(), 1u);
        EXPECT_NE(probe.completedFrame, 0u);
    }
}

// Half the duration has passed in the starting call, so the results can be read without another
// step. The components run in different directions to show that they do not share a range: 0 to 4
// gives 2, 10 to -10 gives 0, and 1 to 3 gives 2.
TEST_F(EasingRoutinesTest, VectorsAndColoursEaseComponentByComponent) {
    step(1, 0.5f);
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Colour c;
    Easing::EaseVector(Vector2{0, 10}, Vector2{4, -10}, 1.0f, Ease::Linear, [&](Vector2 v) { v2 = v; });
    Easing::EaseVector(Vector3{0, 10, 1}, Vector3{4, -10, 3}, 1.0f, Ease::Linear, [&](Vector3 v) { v3 = v; });
    Easing::EaseVector(Vector4{0, 10, 1, -2}, Vector4{4, -10, 3, 2}, 1.0f, Ease::Linear, [&](Vector4 v) { v4 = v; });
    Easing::EaseColour(Colour{0, 1, 0.5f, 0}, Colour{1, 0, 0.5f, 1}, 1.0f, Ease::Linear, [&](Colour x) { c = x; });
    EXPECT_EQ(v2, (Vector2{2, 0}));
    EXPECT_EQ(v3, (Vector3{2, 0, 2}));
    EXPECT_EQ(v4, (Vector4{2, 0, 2, 0}));
    EXPECT_EQ(c, (Colour{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(EasingRoutinesTest, BackOutOvershootsMidWayAndEndsExactlyOnTheEnd) {
    step(1, 0.05f);
    std::vector<float> values;
    Easing::EaseValue(0.0f, 1.0f, 1.0f, Ease::BackOut, [&](float v) { values.push_back(v); });
    step(25, 0.05f);
    // 1 / 0.05 makes 20 deliveries, the first in the starting call and the rest in the next 19
    // frames. The 25 steps leave some over, to show that none follows the end.
    ASSERT_EQ(values.size(), 20u);
    float peak = 0.0f;
    for (float v : values) peak = std::max(peak, v);
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(values.back(), 1.0f);
}

// The start delivers 2.5 and one more frame delivers 5, then the stop comes. The six frames after
// it would have been enough to reach 10 and complete, so a value still at 5 and no completion show
// that the stop held.
TEST_F(EasingRoutinesTest, StopEndsARoutineSilentlyAndLeavesItsLastValue) {
    for (const Kind& kind : kinds()) {
        step(1, 0.25f);
        Probe probe;
        const RoutineHandle handle = kind.start(1.0f, Ease::Linear, probe);
        probe.look();
        run(probe, 1, 0.25f);
        Easing::Stop(handle);
        run(probe, 6, 0.25f);
        EXPECT_EQ(probe.values.back(), 5.0f) << kind.name;
        EXPECT_EQ(probe.completedFrame, 0u) << kind.name;
        Easing::Stop(handle); // ended: nothing happens
    }
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

// Stopping nothing must not create the holder object as a side effect.
TEST_F(EasingRoutinesTest, StopWithNoHandleMakesNoHolder) {
    Easing::Stop(RoutineHandle{});
    step();
    EXPECT_EQ(holderCount(), 0u);
}

TEST_F(EasingRoutinesTest, AllRoutinesOfASceneShareOneHolder) {
    Easing::EaseValue(0.0f, 1.0f, 5.0f, Ease::Linear, [](float) {});
    Easing::EaseColour(Colour{}, Colour{}, 5.0f, Ease::Linear, [](Colour) {});
    step(3);
    // Started three frames after the others, so it has to find the existing holder and not make
    // one of its own.
    Easing::EaseValue(0.0f, 1.0f, 5.0f, Ease::Linear, [](float) {});
    EXPECT_EQ(holderCount(), 1u);
    const SceneObject* holder = engine().scene().find("EasingUtility");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->getComponent<Easing>(), nullptr);
}

TEST_F(EasingRoutinesTest, ASceneChangeEndsTheOldRoutinesAndTheNextCallMakesANewHolder) {
    SceneManager::registerScene("First", [] {});
    SceneManager::registerScene("Second", [] {});
    ASSERT_TRUE(engine().loadSceneNow("First"));
    step(1, 0.25f);

    Probe probe;
    const RoutineHandle old = kinds()[0].start(1.0f, Ease::Linear, probe);
    const ObjectHandle oldHolder = engine().scene().find("EasingUtility")->handle();
    // Takes effect at the end of the next step, not here, which is why the deliveries are counted
    // after that step and compared with a later count.
    SceneManager::loadScene("Second");
    step(1, 0.25f); // the routine still steps in this frame; the scene goes at its end
    const size_t delivered = probe.values.size();
    step(6, 0.25f);
    EXPECT_EQ(probe.values.size(), delivered);
    EXPECT_EQ(probe.completedFrame, 0u);
    EXPECT_FALSE(oldHolder.alive());
    // The new scene starts without a holder; one appears with the first ease started in it.
    EXPECT_EQ(holderCount(), 0u);
    Easing::Stop(old); // its holder is gone: no effect

    Probe next;
    kinds()[0].start(1.0f, Ease::Linear, next);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(holderCount(), 1u);
    EXPECT_NE(engine().scene().find("EasingUtility")->handle(), oldHolder);
    step(6, 0.25f);
    EXPECT_EQ(next.values.back(), 10.0f);
    EXPECT_NE(next.completedFrame, 0u);
}

TEST_F(EasingRoutinesTest, EasePositionWorksInWorldOrLocalSpaceWhileTheParentMoves) {
    struct Case {
        bool isLocal;
        const char* name;
    };
    for (const Case c : {Case{false, "world"}, Case{true, "local"}}) {
        SceneObject& parent = object("parent");
        SceneObject& child = object("child", &parent);
        child.transform().setLocalPosition({1, 2, 0});
        step(1, 0.25f);
        Easing::EasePosition(child, Vector3{5, 6, 0}, 1.0f, Ease::Linear, c.isLocal);
        // The starting call has already eased a quarter of the way, so frame 1 stands at p = 0.5
        // and frame 3 at p = 1. In frame 1 x must read 1 + 4 * 0.5 = 3, in world space even though
        // the parent has moved by 10, because the ease writes the position anew after the move.
        for (int frame = 1; frame <= 3; ++frame) {
            // The parent moves away between frames; the start stays where the child
            // stood at the starting call.
            parent.transform().translate({10, 0, 0});
            step(1, 0.25f);
            const float p = 0.25f * static_cast<float>(frame + 1);
            const Vector3 eased{1 + 4 * p, 2 + 4 * p, 0};
            const Vector3 read = c.isLocal ? child.transform().localPosition() : child.transform().position();
            EXPECT_FLOAT_EQ(read.x, eased.x) << c.name << " frame " << frame;
            EXPECT_FLOAT_EQ(read.y, eased.y) << c.name << " frame " << frame;
        }
        // The routine has finished: the child follows its parent again.
        parent.transform().translate({10, 0, 0});
        step(1, 0.25f);
        // The parent has moved four times by 10 and stands at 40. The local ease left the child at
        // local x 5, so it reads 45. The world ease ended at world x 5 while the parent stood at
        // 30, so the fourth move carries it to 15.
        EXPECT_FLOAT_EQ(child.transform().position().x, c.isLocal ? 45.0f : 15.0f) << c.name;
        parent.destroy();
        step();
    }
}

// With a duration above zero the first delivering step lies in the starting call, so the error is
// in the log and the handle is empty as soon as the call returns. The six further frames show that
// no completion follows and that the error is not logged again.
TEST_F(EasingRoutinesTest, FaultsLogAtTheFirstDeliveringStepAndEndWithoutCompletion) {
    struct Case {
        const char* what;
        std::function<RoutineHandle(std::function<void()>)> start;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"value without OnUpdate",
         [](auto done) { return Easing::EaseValue(0, 1, 1, Ease::Linear, nullptr, done); },
         "Easing.EaseValue: OnUpdate is missing; the routine ended without OnComplete"},
        {"vector without OnUpdate",
         [](auto done) { return Easing::EaseVector(Vector3{}, Vector3{}, 1, Ease::Linear, nullptr, done); },
         "Easing.EaseVector: OnUpdate is missing; the routine ended without OnComplete"},
        {"colour without OnUpdate",
         [](auto done) { return Easing::EaseColour(Colour{}, Colour{}, 1, Ease::Linear, nullptr, done); },
         "Easing.EaseColour: OnUpdate is missing; the routine ended without OnComplete"},
        {"position without target",
         [](auto done) { return Easing::EasePosition(nullptr, Vector3{}, 1, Ease::Linear, false, done); },
         "Easing.EasePosition: the target object is missing or destroyed; the routine ended without OnComplete"},
        {"scale of a destroyed object",
         [](auto done) {
             SceneObject& gone = SceneObject::create("gone");
             // No step follows before the ease starts, so the object must count as destroyed from
             // the call to destroy() on, within the same frame.
             gone.destroy();
             return Easing::EaseScale(gone, Vector3{}, 1, Ease::Linear, done);
         },
         "Easing.EaseScale: the target object is missing or destroyed; the routine ended without OnComplete"},
        {"value with Ease 45",
         [](auto done) { return Easing::EaseValue(0, 1, 1, static_cast<Ease>(45), [](float) {}, done); },
         "Easing.EaseValue: Ease 45 names no curve; the routine ended without OnComplete"},
        {"position with Ease -1",
         [](auto done) {
             return Easing::EasePosition(SceneObject::create("o"), Vector3{}, 1, static_cast<Ease>(-1), true, done);
         },
         "Easing.EasePosition: Ease -1 names no curve; the routine ended without OnComplete"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the count of one error below is meant for this case alone.
        log().clear();
        step(1, 0.25f);
        bool completed = false;
        const RoutineHandle handle = c.start([&completed] { completed = true; });
        EXPECT_TRUE(log().has(LogLevel::Error, c.error)) << c.what;
        EXPECT_FALSE(handle) << c.what;
        step(6, 0.25f);
        EXPECT_FALSE(completed) << c.what;
        EXPECT_EQ(log().count(LogLevel::Error), 1u) << c.what;
    }
}

TEST_F(EasingRoutinesTest, ATargetDestroyedMidWayEndsItsRoutineWithAnError) {
    SceneObject& mover = object("mover");
    step(1, 0.25f);
    bool completed = false;
    Easing::EasePosition(mover, Vector3{4, 0, 0}, 1.0f, Ease::Linear, false, [&] { completed = true; });
    step(1, 0.25f);
    // The ease has delivered twice by now. It notices the loss at its next step, logs the error
    // and ends there, without completing.
    mover.destroy();
    step(6, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log().has(LogLevel::Error, "Easing.EasePosition: the target object is missing or destroyed; "
                                           "the routine ended without OnComplete"));
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

// Routines of a frame size no ease has: they grow the scheduler's list and nothing else.
class Waiter : public Behaviour {
public:
    Routine waitFrames(int frames) {
        // Used again after the last co_await, so it has to outlast the suspensions and is kept in
        // the coroutine frame, making that larger than 2048 bytes.
        std::array<char, 2048> ballast{};
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        ballast[0] = 1;
        // Gives the array a visible use, so that it is not dropped as dead data.
        sink += ballast[0];
    }
    int sink = 0;
};

// A scene that reserves room for its eases starts that many at once, of every kind, in
// a frame without allocating.
TEST_F(EasingRoutinesTest, ReservedEasesStartAtOnceWithoutAllocating) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    constexpr int atOnce = 300; // more than any other test runs together
    Waiter& waiter = object("waiter").addComponent<Waiter>();
    SceneObject& target = object("target");
    for (int i = 0; i < atOnce; ++i) waiter.startRoutine(waiter.waitFrames(2));
    // A duration of zero delivers nothing and ends a frame later, but it leaves the holder behind.
    // Otherwise the first measured ease would create that object and its allocations would be
    // counted.
    Easing::EaseValue(0.0f, 1.0f, 0.0f, Ease::Linear, [](float) {}); // makes the holder
    step(4, 0.25f);
    ASSERT_EQ(engine().routines().runningCount(), 0u);

    // Called once for the seven kinds: they run one after another, each batch ending before the
    // next starts, so no more than atOnce eases are in flight.
    Easing::ReserveRoutines(atOnce);
    int delivered = 0, completed = 0;
    int* const d = &delivered;
    int* const c = &completed;
    const Ref<SceneObject> moved(target);
    // Plain function pointers, with the counters passed in as arguments. The callbacks then
    // capture a single pointer, small enough for the usual std::function implementations to hold
    // without allocating, so the count shows what the eases themselves do.
    const std::array<std::pair<const char*, void (*)(int*, int*, const Ref<SceneObject>&)>, 7> starts = {{
        {"EaseValue", [](int* n, int* k, const Ref<SceneObject>&) {
             Easing::EaseValue(0.0f, 1.0f, 0.5f, Ease::Linear, [n](float) { ++*n; }, [k] { ++*k; });
         }},
        {"EaseVector 2D", [](int* n, int* k, const Ref<SceneObject>&) {
             Easing::EaseVector(Vector2{}, Vector2{1, 1}, 0.5f, Ease::Linear, [n](Vector2) { ++*n; }, [k] { ++*k; });
         }},
        {"EaseVector 3D", [](int* n, int* k, const Ref<SceneObject>&) {
             Easing::EaseVector(Vector3{}, Vector3{1, 1, 1}, 0.5f, Ease::Linear, [n](Vector3) { ++*n; },
                                [k] { ++*k; });
         }},
        {"EaseVector 4D", [](int* n, int* k, const Ref<SceneObject>&) {
             Easing::EaseVector(Vector4{}, Vector4{1, 1, 1, 1}, 0.5f, Ease::Linear, [n](Vector4) { ++*n; },
                                [k] { ++*k; });
         }},
        {"EaseColour", [](int* n, int* k, const Ref<SceneObject>&) {
             Easing::EaseColour(Colour{}, Colour{1, 1, 1, 1}, 0.5f, Ease::Linear, [n](Colour) { ++*n; },
                                [k] { ++*k; });
         }},
        {"EasePosition", [](int*, int* k, const Ref<SceneObject>& t) {
             Easing::EasePosition(t, Vector3{1, 0, 0}, 0.5f, Ease::Linear, false, [k] { ++*k; });
         }},
        {"EaseScale", [](int*, int* k, const Ref<SceneObject>& t) {
             Easing::EaseScale(t, Vector3{2, 2, 2}, 0.5f, Ease::Linear, [k] { ++*k; });
         }},
    }};
    for (const auto& [name, start] : starts) {
        completed = 0;
        size_t allocated = 0;
        {
            // Covers the 300 starts, which include the first deliveries, and one full frame. The
            // count is read before the scope closes and checked outside it, so the test's own
            // expectations do not add to it.
            const test::AllocationCounter allocations;
            for (int i = 0; i < atOnce; ++i) start(d, c, moved);
            step(1, 0.25f);
            allocated = allocations.count();
        }
        // With a duration of 0.5 the last delivery falls in the measured frame and completion
        // comes one or two frames later, so four frames finish the batch before the next kind
        // starts.
        step(4, 0.25f);
        EXPECT_EQ(allocated, 0u) << name;
        EXPECT_EQ(completed, atOnce) << name;
    }
    // Summed over the kinds that call back; the position and scale starters leave it alone.
    EXPECT_GT(delivered, 0);
}

// The eases' holder is its engine's: an ease started while a second engine runs is that
// engine's and runs with its frames, whatever holder an earlier engine still has.
TEST(EasingEngines, AnEaseRunsWithTheFramesOfTheEngineThatStartedIt) {
    test::SceneFixture outer;
    float outerValue = 0.0f;
    Easing::EaseValue(0.0f, 1.0f, 0.1f, Ease::Linear, [&outerValue](float v) { outerValue = v; }, {});
    {
        test::SceneFixture inner;
        float innerValue = 0.0f;
        Easing::EaseValue(0.0f, 1.0f, 0.1f, Ease::Linear, [&innerValue](float v) { innerValue = v; }, {});
        inner.step(12);
        EXPECT_EQ(innerValue, 1.0f);
    }
    // Stepped after the inner engine is gone, to show that the outer ease survived it and still
    // runs to its end.
    outer.step(12);
    EXPECT_EQ(outerValue, 1.0f);
}

} // namespace
} // namespace jp
