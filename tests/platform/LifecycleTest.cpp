/*
 * Checks when the engine calls a behaviour's hooks and when changes to the scene take hold. The
 * recording behaviours append marks to one shared list, `events`, which the tests compare with the
 * exact sequence expected, clearing it first where setup has left marks. step() drives the frames:
 * what shows before it happened inside the call itself (awake, enable, switching), and what shows
 * after it was deferred (start, destruction, scene loads). At the default step, fixed updates are
 * absent from the first frame and run once in each later one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "platform/base/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/scene/Time.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// A global rather than a member of the recorders, so that marks made while an object is being
// destroyed can still be read afterwards.
std::vector<std::string> events;

// Records every hook as "name:hook".
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void awake() override { events.push_back(name + ":awake"); }
    void start() override { events.push_back(name + ":start"); }
    void update() override { events.push_back(name + ":update"); }
    void fixedUpdate() override { events.push_back(name + ":fixed"); }
    void onEnable() override { events.push_back(name + ":enable"); }
    void onDisable() override { events.push_back(name + ":disable"); }
    void onDestroy() override { events.push_back(name + ":destroy"); }
};

class LifecycleTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Marks left by an earlier test would otherwise turn up in the next one's comparison.
    void SetUp() override { events.clear(); }
};

TEST_F(LifecycleTest, OneFrameRunsTheHooksInTheDocumentedOrder) {
    object("a").addComponent<Recorder>("a");
    object("b").addComponent<Recorder>("b");
    // Awake and enable run inside addComponent(), so a has both before b exists.
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    events.clear();
    step();
    // Starts form a stage of their own: b has started before a's first update, so an update can
    // rely on what the other's start() set up.
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:fixed", "b:fixed", "a:update", "b:update"}));
}

// A Recorder that also marks the stages around the hooks: the input it sees in
// fixedUpdate, its contacts and a routine; `inUpdate` runs after its update mark.
class StageRecorder : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> inUpdate;
    void fixedUpdate() override { events.push_back(name + (Input::getKeyDown(Key::Space) ? ":fixed, space down" : ":fixed")); }
    void update() override {
        Recorder::update();
        if (inUpdate) inUpdate();
    }
    void onContactEnter(Collider& other) override { events.push_back(name + ":contact " + other.sceneObject().name()); }
    Routine markNextFrame() {
        // The part before this wait runs inside startRoutine(), so without the wait the mark would
        // land in the setup and not in the routine stage of the measured frame.
        co_await nextFrame();
        events.push_back(name + ":routine");
    }
};

// Every stage of one frame leaves its mark: a newcomer touching an old object gets
// its contact before its start (pickups spawned onto the cat rely on that), and
// destruction and a scene load close the frame.
TEST_F(LifecycleTest, AWholeFrameRunsItsStagesInTheDocumentedOrder) {
    SceneManager::registerScene("Next", [] { SceneObject::create("next").addComponent<Recorder>("next"); });
    SceneObject& old = object("old");
    old.addComponent<BoxCollider>();
    StageRecorder& oldRecorder = old.addComponent<StageRecorder>("old");
    // Takes the old object past its start and past the first frame, which has no fixed update. In
    // the measured frame only the newcomer is left to start.
    step();

    SceneObject& newcomer = object("new");
    newcomer.addComponent<BoxCollider>();
    StageRecorder& newRecorder = newcomer.addComponent<StageRecorder>("new");
    // destroy() is called from the newcomer's own update, and loadScene() from the old object's,
    // in the middle of the update stage. Both only ask: the effects appear after the routines and
    // posted calls have run.
    newRecorder.inUpdate = [&newcomer] { newcomer.destroy(); };
    oldRecorder.inUpdate = [] { SceneManager::loadScene("Next"); };
    oldRecorder.startRoutine(oldRecorder.markNextFrame());
    engine().postToNextFrame([] { events.push_back("posted call"); });
    keyDown(Key::Space);
    // Drops the awake and enable marks that adding the newcomer has just made.
    events.clear();
    step();

    // Both objects exist when the frame begins, yet only the old one gets fixedUpdate: the
    // newcomer starts after that stage.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "old:fixed, space down",           // input, then fixedUpdate
                          "new:contact old", "old:contact new", // colliders, the newer first
                          "new:start",                       // start
                          "old:update", "new:update",        // update
                          "old:routine", "posted call",      // routines, then posted calls
                          "new:disable", "new:destroy",      // deferred destruction
                          "old:disable", "old:destroy",      // the scene load ends the old scene
                          "next:awake", "next:enable",       // and builds the new one
                      }));
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheWholeTemplateIsBuiltAndWired) {
    struct Reader : Behaviour {
        Ref<SceneObject> wired;
        // Stays false if awake() ran too early and also if it never ran, so one check catches
        // both.
        bool sawWiring = false;
        void awake() override { sawWiring = static_cast<bool>(wired); }
    };
    Reader* reader = nullptr;
    Template t = [&](SceneObject* parent) -> SceneObject& {
        SceneObject& root = SceneObject::create("root", parent);
        // Here addComponent() must hold awake() back, unlike on a plain object: `wired` is filled
        // only by the next statement, and the child it names does not exist yet.
        reader = &root.addComponent<Reader>();
        reader->wired = SceneObject::create("child", &root);
        return root;
    };
    SceneObject* made = instantiate(t, {2, 3, 0});
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(reader->sawWiring);
    EXPECT_EQ(made->transform().position(), Vector3(2, 3, 0));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNextOne) {
    struct Spawner : Behaviour {
        void update() override {
            // The count reads 1 during the first step, so one object is made and not another in
            // every frame.
            if (Time::frameCount() == 1) SceneObject::create("late").addComponent<Recorder>("late");
        }
    };
    object("spawner").addComponent<Spawner>();
    step();
    // The newcomer wakes at once, but although it was made during the update stage it gets neither
    // start nor update in that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late:awake", "late:enable"}));
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"late:start", "late:update"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilActivated) {
    SceneObject& parent = object("parent");
    // The parent is switched off before the recorder is added, so even awake() is held back.
    // Adding first would have run awake and enable at once.
    parent.setActive(false);
    object("child", &parent).addComponent<Recorder>("c");
    step(2);
    EXPECT_TRUE(events.empty());
    parent.setActive(true);
    // The held-back awake and enable run inside setActive(), before any step; start still waits
    // for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable"}));
    events.clear();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"c:start", "c:update"}));
    events.clear();
    parent.setActive(false);
    step();
    // Switching off calls onDisable() alone: the object lives on, so there is no destroy mark, and
    // the step that follows adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
}

// A behaviour with only one of the two hooks of its own keeps getting that one, frame
// after frame and after a spell switched off, while the engine stops calling the base
// hook it left alone.
class OnlyFixed : public Behaviour {
public:
    void fixedUpdate() override { events.push_back("fixed"); }
};
class OnlyUpdate : public Behaviour {
public:
    void update() override { events.push_back("update"); }
};

TEST_F(LifecycleTest, ABehavioursOwnHookKeepsBeingCalledWhenItHasOnlyOne) {
    object("fixed").addComponent<OnlyFixed>();
    SceneObject& updating = object("updating");
    updating.addComponent<OnlyUpdate>();
    step(3);
    // Three frames give three updates but two fixed updates, as the first frame has none.
    EXPECT_EQ(events, (std::vector<std::string>{"update", "fixed", "update", "fixed", "update"}));
    events.clear();
    updating.setActive(false);
    step();
    updating.setActive(true);
    step(2);
    // One frame with the updater off gives a lone "fixed"; then two frames give "fixed", "update"
    // each. The hook is back in the first frame after the switch.
    EXPECT_EQ(events, (std::vector<std::string>{"fixed", "fixed", "update", "fixed", "update"}));
}

// Updates run in creation order, whenever each behaviour started: one made first but
// switched on later still comes before those made after it.
TEST_F(LifecycleTest, AnEarlierBehaviourStartedLaterIsStillUpdatedFirst) {
    SceneObject& early = object("early");
    early.addComponent<Recorder>("early");
    // Switched off before any frame has run, so it has woken but not started when the later object
    // gets its start.
    early.setActive(false);
    object("late").addComponent<Recorder>("late");
    step(2);
    early.setActive(true);
    events.clear();
    step(2);
    // In the first of these frames early starts too late for the fixed stage, yet its update
    // already comes before late's. From the second frame on it leads in both stages.
    EXPECT_EQ(events, (std::vector<std::string>{"late:fixed", "early:start", "early:update", "late:update",
                                                "early:fixed", "late:fixed", "early:update", "late:update"}));
}

// Whether an object counts as active follows its own switch and every ancestor's at
// once, through switches and moves, and a hook that runs on the way already sees the
// whole tree as it now is.
class ChildWatcher : public Behaviour {
public:
    SceneObject* child = nullptr;
    std::vector<bool> seen;
    void onEnable() override {
        // The null check is needed: adding the watcher runs onEnable() before the test can set the
        // child.
        if (child) seen.push_back(child->activeInHierarchy());
    }
};

TEST_F(LifecycleTest, ActiveInTheHierarchyFollowsSwitchesAndMovesAtOnce) {
    SceneObject& top = object("top");
    SceneObject& middle = object("middle", &top);
    SceneObject& leaf = object("leaf", &middle);
    SceneObject& other = object("other");
    ChildWatcher& watcher = top.addComponent<ChildWatcher>();
    watcher.child = &leaf;
    watcher.seen.clear();

    top.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // activeSelf() is the leaf's own switch, which nobody has touched; only the combined answer
    // changed.
    EXPECT_TRUE(leaf.activeSelf());
    middle.setActive(false);
    // This runs the watcher's onEnable() while the middle is still off, which is where the single
    // false below comes from.
    top.setActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "its parent is still off";
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false}));
    middle.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    other.setActive(false);
    leaf.setParent(&other);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "moved under an object that is off";
    SceneObject& born = object("born", &leaf);
    EXPECT_FALSE(born.activeInHierarchy()) << "made under an object that is off";
    // The leaf now hangs directly under top, no longer through the middle, and takes `born` along.
    // Nothing is done to `born` itself, so the last check shows that a move reaches the whole
    // subtree.
    leaf.setParent(&top);
    watcher.seen.clear();
    top.setActive(false);
    top.setActive(true);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true})) << "the hook sees the leaf on again";
    EXPECT_TRUE(born.activeInHierarchy());
}

TEST_F(LifecycleTest, DestructionIsDeferredAndRefsEmptyAfterIt) {
    SceneObject& doomed = object("doomed");
    SceneObject& child = object("child", &doomed);
    Recorder& r = child.addComponent<Recorder>("r");
    Ref<Recorder> ref(r);
    Ref<SceneObject> childRef(child);
    step();
    events.clear();
    // Only the parent is asked to go; the child and its recorder go with it during the next step.
    // Until then the plain references may be used, after it only the Refs.
    doomed.destroy();
    EXPECT_TRUE(ref);
    EXPECT_EQ(child.name(), "child"); // still readable in this frame
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:destroy"})); // no update after destroy()
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsFollowTheTree) {
    struct Marker : Behaviour {};
    SceneObject& root = object("root");
    Marker& top = root.addComponent<Marker>();
    SceneObject& mid = object("mid", &root);
    SceneObject& leaf = object("leaf", &mid);
    Marker& leafMarker = leaf.addComponent<Marker>();
    SceneObject& hidden = object("hidden", &root);
    hidden.addComponent<Marker>();
    hidden.setActive(false);

    EXPECT_EQ(leaf.getComponent<Marker>(), &leafMarker);
    // getComponent() looks at the object alone, while the search through parents begins with the
    // object itself: mid has no marker and finds the root's, leaf stops at its own.
    EXPECT_EQ(mid.getComponent<Marker>(), nullptr);
    EXPECT_EQ(mid.getComponentInParent<Marker>(), &top);
    EXPECT_EQ(leaf.getComponentInParent<Marker>(), &leafMarker);
    // Objects that are switched off are passed over by default, so hidden's marker is counted only
    // when true is passed. The object searched from is included.
    EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&top, &leafMarker}));
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 3u);
    // findChild() takes a path of names below the object it is called on; the scene's find()
    // reaches the nested leaf by its bare name.
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    EXPECT_EQ(engine().scene().find("leaf"), &leaf);
}

TEST_F(LifecycleTest, WorldTransformsFollowTheParentChain) {
    SceneObject& parent = object("parent");
    parent.transform().setLocalPosition({1, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = object("child", &parent);
    child.transform().setLocalPosition({1, 1, 0});
    // Scale comes before offset: x is 1 + 2 * 1 = 3 and y is 0 + 2 * 1 = 2.
    EXPECT_EQ(child.transform().position(), Vector3(3, 2, 0));
    child.transform().setPosition({0, 0, 0});
    // The same sum backwards: world x 0 means (0 - 1) / 2 = -0.5 in the parent's scaled space.
    EXPECT_EQ(child.transform().localPosition(), Vector3(-0.5f, 0, 0));
    parent.transform().setLocalRotation(90);
    const Vector3 p = SceneObject::create("p", &parent).transform().transformPoint({0, 0, 0});
    // The origin of an unmoved child maps to the parent's position whatever the rotation and
    // scale, so x stays 1, give or take the rounding of the rotation.
    EXPECT_NEAR(p.x, 1, 1e-5);
    child.setParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
}

class SceneLoadTest : public LifecycleTest {};

TEST_F(SceneLoadTest, LoadingIsDeferredAndEndsTheOldScenesRoutines) {
    struct Looper : Behaviour {
        // Points at a counter in the test, which can still be read once the scene's objects are
        // gone.
        int* steps;
        explicit Looper(int* s) : steps(s) {}
        Routine loop() {
            for (;;) {
                ++*steps;
                co_await nextFrame();
            }
        }
        void start() override { startRoutine(loop()); }
    };
    int steps = 0;
    SceneManager::registerScene("One", [&] { SceneObject::create("one").addComponent<Looper>(&steps); });
    SceneManager::registerScene("Two", [] { SceneObject::create("two").addComponent<Recorder>("two"); });
    ASSERT_TRUE(engine().loadSceneNow("One"));
    step(3);
    // Three by now: one step inside start() in the first frame, then one in each of the next two.
    const int before = steps;
    SceneManager::loadScene("Two");
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    // Looper leaves no marks, so these are the new scene's alone. It was built at the end of the
    // step, too late to start in it.
    EXPECT_EQ(events, (std::vector<std::string>{"two:awake", "two:enable"}));
    step(3);
    EXPECT_EQ(steps, before + 1); // the step of the frame that asked, then none
    EXPECT_EQ(engine().scene().find("one"), nullptr);
}

TEST_F(SceneLoadTest, AnUnregisteredSceneLogsAndKeepsTheCurrentOne) {
    SceneManager::registerScene("One", [] { SceneObject::create("one"); });
    engine().loadSceneNow("One");
    SceneManager::loadScene("CatSelectScene");
    step();
    // An unknown name must not cost the running scene: after the step in which the change would
    // have happened, One is still active and the error names what was asked for.
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    EXPECT_TRUE(log().has(LogLevel::Error, "Scene 'CatSelectScene' couldn't be loaded because it is not registered"));
}

} // namespace
} // namespace jp
