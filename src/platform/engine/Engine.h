#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/base/RandomGenerator.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UiEventSystem.h"

namespace jp {

class Behaviour;
class SceneObject;

// The engine: one scene at a time, stepped one simulation frame per step() call.
// There is one current engine per process (the most recently constructed one alive);
// the flat API (Time, Input, Screen, SceneObject::create, SceneManager) reads it.
// Engines nest: destroy them newest first (asserted). A scene's own objects and
// behaviours reach their engine through Scene::engine(), whichever one is current.
//
// The lifecycle, in the order of one frame:
//   1. Input: one snapshot of the events queued since the last frame; when it says the
//      game went out of sight, onFocusLost() on every started, active and enabled
//      behaviour. A paused engine goes from here to the paused frame below.
//   2. fixedUpdate() on every started, active and enabled behaviour.
//   3. Colliders: each pair whose masks meet (see Collider) and that newly overlaps gets
//      one enter event. Pairs are told in the order their colliders joined the physics
//      world (by the earlier-joined of the pair, then the later), whatever their layers;
//      within a pair the newer object's behaviours are told first.
//   4. start() on behaviours created before this frame that have not started yet.
//   5. update() on every started, active and enabled behaviour, in creation order.
//   6. Routines whose wait is over, in the order they were started (delayed calls
//      are routines too), then calls posted by platform services.
//   7. Deferred destruction (onDisable, onDestroy, then freed), then a requested
//      scene load: the old scene is destroyed and the new one built and awoken.
// awake() runs inside the call that creates the object (see Behaviour). Rendering is
// outside the frame. Objects created during a frame start in the next one.
//
// A paused frame (pause() until resume()): after step 1, only pausedUpdate() on every
// awake, active and enabled behaviour (started or not), then step 7. Nothing else runs: no
// fixedUpdate, collider, start or update, no routine or delayed call resumes, no posted
// call is delivered, and game time stands still (time() keeps its value, deltaTime()
// is 0). The frame count goes on: it counts input frames, so a press during a pause is
// still seen as "began" by exactly one frame; and so does the frame's own length
// (frameSeconds()), for what counts real time while the game stands still.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One simulation frame of `deltaTime` seconds.
    void step(float deltaTime);

    // Builds a registered scene now (before the first frame, or from a tool).
    // False, with an error logged, for an unregistered name.
    bool loadSceneNow(std::string_view name);

    // Stops the simulation from the next frame on (or from this one, when asked in
    // onFocusLost), until resume(). A pause belongs to its scene: loading another scene
    // resumes. Either call is a no-op when the engine is already in that state.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    uint64_t frameCount() const { return frame_; }
    float time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    // Seconds this frame stepped, paused or not.
    float frameSeconds() const { return frameSeconds_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    Scene& scene() { return *scene_; }
    SceneManager& sceneManager() { return sceneManager_; }
    Input& input() { return input_; }
    PhysicsWorld& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    UiEventSystem& ui() { return ui_; }
    RandomGenerator& random() { return random_; }

    // The game's values that belong to this engine's run rather than to one scene (the
    // loaded content): one T per engine, default-made on first use, destroyed with the
    // engine after its scene. Two engines, even one after the other, never share one.
    template <class T>
    T& owned() {
        for (const Owned& o : owned_) {
            if (*o.type == typeid(T)) return *static_cast<T*>(o.value.get());
        }
        owned_.push_back({&typeid(T), std::make_shared<T>()});
        return *static_cast<T*>(owned_.back().value.get());
    }

    // Runs `call` on the main thread in the routine pass of the next frame. For results
    // of platform services (adverts) that must reach the game in a later frame.
    void postToNextFrame(std::function<void()> call);

    // While one is alive, new behaviours wait to awake until the outermost call ends,
    // so a builder's wiring is complete before any awake() reads it.
    class CreationCall {
    public:
        explicit CreationCall(Engine& engine);
        ~CreationCall();
        CreationCall(const CreationCall&) = delete;
        CreationCall& operator=(const CreationCall&) = delete;

    private:
        Engine& engine_;
        size_t firstPending_;
    };

    // Engine use (SceneObject).
    void registerBehaviour(Behaviour& behaviour, bool deferAwake);
    bool inCreationCall() const { return creationDepth_ > 0; }
    void requestDestroy(SceneObject& object);
    void forgetBehaviour(Behaviour& behaviour);

private:
    void runStarts();
    // Calls `hook` on every started, active and enabled behaviour, in creation order.
    template <class Hook>
    void forEachRunning(Hook hook);
    // update() or fixedUpdate() (`hook`) of each active and enabled behaviour of `list`
    // (all started); one whose hook turns out to be the base's, by clearing `own`,
    // leaves it.
    template <class Hook>
    void updateEach(std::vector<Behaviour*>& list, bool Behaviour::*own, Hook hook);
    // Puts a behaviour just started into `list` at its place in creation order.
    static void insertInCreationOrder(std::vector<Behaviour*>& list, Behaviour& b);
    void stepPaused();
    // Step 7: deferred destruction, then a requested scene load.
    void endFrame();
    void destroyPending();
    void replaceScene(const std::string& name);

    struct Owned {
        const std::type_info* type;
        std::shared_ptr<void> value;
    };
    // First, so that the scene's hooks can still read them while it is torn down.
    std::vector<Owned> owned_;

    uint64_t frame_ = 0;
    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    float frameSeconds_ = 0.0f;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;

    Input input_;
    PhysicsWorld physics_;
    RoutineScheduler routines_;
    SceneManager sceneManager_;
    UiEventSystem ui_{*this};
    RandomGenerator random_;
    std::unique_ptr<Scene> scene_;

    std::vector<Behaviour*> behaviours_; // creation order; nullptr once destroyed
    // Those started, in the same order, less those found to have no update() or
    // fixedUpdate() of their own.
    std::vector<Behaviour*> updating_;
    std::vector<Behaviour*> fixedUpdating_;
    uint64_t behavioursMade_ = 0;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<ObjectHandle> pendingDestroy_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedRunning_;
    int creationDepth_ = 0;
    bool compactBehaviours_ = false;
    bool paused_ = false;
    Engine* previous_ = nullptr;
};

} // namespace jp
