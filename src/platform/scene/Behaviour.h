#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/routines/Routine.h"

namespace jp {

class Collider;

// The base of every game class. The engine calls the hooks in the order written down
// in Engine.h; a hook is never called on an inactive object, a disabled behaviour or
// an object that is being destroyed (onDisable and onDestroy aside).
class Behaviour : public Component {
public:
    // Once, when the object is created: inside the creating call, after the whole tree
    // that call builds is in place (so references set by a scene builder are there).
    // An object created inactive awakes when it first becomes active.
    virtual void awake() {}
    // Once, before the behaviour's first update(), in the frame after its creation.
    virtual void start() {}
    // Every frame. The base ones do nothing and say so: the engine then stops calling
    // them, so that a behaviour without its own costs no frame anything. An override
    // must not call them.
    virtual void update();
    virtual void fixedUpdate();
    // Instead of every other hook, each frame the engine is paused (see Engine::pause),
    // also before start(): for what must answer while the game stands still (a pause
    // screen, the UI routing).
    virtual void pausedUpdate() {}
    // The game went out of the player's sight (the window lost the focus, was minimised,
    // the desktop locked): first thing in the frame that sees it, before fixedUpdate(),
    // paused or not, so a pause asked for here stops that very frame.
    virtual void onFocusLost() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // At the end of the frame in which the object was destroyed, before it is freed.
    virtual void onDestroy() {}
    // The first frame two colliders overlap: solid with solid is a contact, any
    // trigger makes it a trigger event. `other` is transient: keep a Ref, not the pointer.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onContactEnter(Collider& other) { (void)other; }

    // Whether start() has run.
    bool started() const { return started_; }

    // Starts a routine owned by this behaviour; its first step runs inside this call.
    RoutineHandle startRoutine(Routine routine);
    // Ends the routine at once: no further step. An ended routine or empty handle: no-op.
    void stopRoutine(RoutineHandle handle);
    bool isRoutineRunning(RoutineHandle handle) const;
    // Calls `callback` in the first frame by which delaySeconds of frame time have
    // passed (at least one frame later), unless this object is destroyed first.
    RoutineHandle invoke(std::function<void()> callback, float delaySeconds);

private:
    friend class SceneObject;
    friend class Engine;
    void onEnabledChanged() override;
    static Routine invokeRoutine(std::function<void()> callback, float delaySeconds);

    uint64_t createdFrame_ = 0;
    uint64_t creation_ = 0; // the engine's count of behaviours made, this one's
    bool awakePending_ = false; // created inside a creation call that has not finished
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false; // onEnable was called and onDisable not since
    // Cleared by the base update() and fixedUpdate(): the hook is not the behaviour's own.
    bool ownUpdate_ = true;
    bool ownFixedUpdate_ = true;
};

} // namespace jp
