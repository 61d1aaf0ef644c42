#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class ColourTarget;

class SceneObject;

// Plays animation clips on the objects below its own: named states, each with a clip,
// and transitions between them on named triggers and/or at the end of a clip. The
// screens, popovers, padlocks and coin spin are driven this way.
//
// Each update: the playhead moves on by the frame time x speed x the state's speed,
// events passed fire, the clip's tracks are written at the new time, then the first
// transition whose conditions hold is taken. Switching is instant (no blending): the
// new state starts at 0, its events at 0 fire and its first frame is written at once.
// While a state is current, the properties its clip keys are written every update, so
// the animator owns them (also after a clip that does not loop has ended).
// A track whose object is missing (or, for colour, has no ColourTarget) is skipped,
// with a warning once per state. Switching the object off and on keeps the state and
// its playhead. Updates allocate nothing.
class Animator : public Behaviour {
public:
    static constexpr float noExitTime = -1.0f;

    // A state named `name` playing `clip` (not null) at `speed` x the animator's speed.
    // The first state added is the default one until setDefaultState says otherwise.
    void addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    // The state entered when the animator awakes (or, for states added after that, at
    // start), unless play() chose one before.
    void setDefaultState(std::string_view name);
    // Gives the state `name` (added before) another clip, another cut of the same
    // animation: the current state keeps its playhead and plays on with it from the next
    // update. Its transitions stay as they were.
    void setStateClip(std::string_view name, std::shared_ptr<const AnimationClip> clip);
    // From state `from` to `to`, once `trigger` is set (empty: no trigger needed) and,
    // with an exit time, once the state has played exitTime x its clip's length (1 is
    // the end; a loop's passes add up). At least one of the two. Taking it consumes the
    // trigger. Both states must have been added.
    void addTransition(std::string_view from, std::string_view to, std::string_view trigger,
                       float exitTime = noExitTime);
    // From whichever state is current (`to` itself included: it restarts) on `trigger`.
    // Tried before the current state's own transitions.
    void addAnyStateTransition(std::string_view to, std::string_view trigger);

    // A trigger stays set until a transition consumes it or it is reset. A name no
    // transition uses is warned about and ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // Enters the state now, from its start, whatever the transitions say. An unknown
    // name is warned about and changes nothing.
    void play(std::string_view state);
    // "" before any state has been entered.
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const;
    // Seconds in the current state over its clip's length (past 1 once a loop wraps;
    // 1 for a clip of no length).
    float normalizedTime() const;

    float speed() const { return speed_; }
    // Never below 0.
    void setSpeed(float speed);

    void awake() override;
    void start() override;
    void update() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        bool warned = false; // about a missing track target
    };
    struct Transition {
        int from; // -1: any state
        int to;
        int trigger; // -1: none
        float exitTime;
    };

    void enterDefault();
    int findState(std::string_view name) const;
    int findTrigger(std::string_view name) const;
    int triggerIndex(std::string_view name); // adds it when new
    void enter(int state);
    void bindTargets(State& state);
    // Moves the playhead on, firing the events it passes. False when an event switched
    // the state (the rest of this update belongs to the old one and is dropped).
    bool advance(const AnimationClip& clip, float seconds);
    // Events with from < time <= to (from <= time when `fromIncluded`).
    bool fireEvents(const AnimationClip& clip, float from, float to, bool fromIncluded, uint64_t entry);
    void applyPose(const AnimationClip& clip, float time);
    bool takeTransition();
    void warn(const std::string& what) const;

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggerNames_;
    std::vector<char> triggerSet_;
    // One per track of the current clip: positions, scales, colours, actives.
    std::vector<Ref<SceneObject>> targets_;
    // One per colour track: what it colours on its target, found when the state is
    // entered rather than every frame. Read only while that target's Ref holds: a
    // component lives as long as its object.
    std::vector<ColourTarget*> colourTargets_;
    int current_ = -1;
    int default_ = -1;
    float clipTime_ = 0.0f; // playhead within the current pass
    float elapsed_ = 0.0f;  // seconds in the current state, for exit times
    uint64_t entries_ = 0;  // states entered so far
    float speed_ = 1.0f;
};

} // namespace jp
