/*
 * Runs a state machine whose current state decides which clip is written to the scene. States are
 * added before the transitions between them, as a transition stores state indices. An update moves
 * the playhead and fires events, writes the pose, then looks for a transition. The current state
 * changes only in enter(), reached through play(), a transition or the default state. An event
 * callback may call play() in the middle of this, so enter() counts entries, and comparing that
 * count tells the running code that its state has been left.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Assert.h"
#include "platform/base/ColourTarget.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

namespace {

// Frame times that add up to a clip's length in decimals fall a hair short in floats;
// within this many seconds the end counts as reached.
constexpr float timeSlack = 1e-4f;
// A stalled frame over a very short loop fires its events at most this many passes over
// and skips the rest.
constexpr int maxPassesPerUpdate = 1000;

// With several colour targets on one object, the first in component order wins; bindTargets relies
// on getting the same one when it asks twice.
ColourTarget* colourTargetOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* target = dynamic_cast<ColourTarget*>(component.get())) return target;
    }
    return nullptr;
}

} // namespace

void Animator::warn(const std::string& what) const {
    Log::warning("Animator on '" + sceneObject().name() + "': " + what);
}

int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::findTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggerNames_.size(); ++i) {
        if (triggerNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Names and set flags grow together, so one index serves both lists. An empty name gives -1, which
// a transition reads as needing no trigger. Names are added only here, on behalf of transitions,
// so setTrigger() knows a trigger only once a transition using it has been added.
int Animator::triggerIndex(std::string_view name) {
    if (name.empty()) return -1;
    if (const int found = findTrigger(name); found >= 0) return found;
    triggerNames_.emplace_back(name);
    triggerSet_.push_back(0);
    return static_cast<int>(triggerNames_.size()) - 1;
}

void Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    JP_ASSERT(clip, "Animator::addState: a state needs a clip");
    JP_ASSERT(findState(name) < 0, "Animator::addState: two states with one name");
    // Room for the largest clip now, so entering a state never allocates.
    targets_.reserve(std::max(targets_.capacity(), clip->trackCount()));
    colourTargets_.reserve(std::max(colourTargets_.capacity(), clip->colourTracks().size()));
    states_.push_back(State{std::move(name), std::move(clip), std::max(speed, 0.0f)});
    if (default_ < 0) default_ = 0;
}

void Animator::setStateClip(std::string_view name, std::shared_ptr<const AnimationClip> clip) {
    JP_ASSERT(clip, "Animator::setStateClip: a state needs a clip");
    const int index = findState(name);
    JP_ASSERT(index >= 0, "Animator::setStateClip: add the state first");
    targets_.reserve(std::max(targets_.capacity(), clip->trackCount()));
    State& state = states_[static_cast<size_t>(index)];
    state.clip = std::move(clip);
    state.warned = false;
    // applyPose() finds its targets by track position, so they must be bound to the new clip
    // before the next pose; slots of the old clip could name other objects or be too few.
    // clipTime_ and elapsed_ are left alone.
    if (index == current_) bindTargets(state);
}

void Animator::setDefaultState(std::string_view name) {
    // Read only by enterDefault(), so this has no effect once a state is current.
    default_ = findState(name);
    JP_ASSERT(default_ >= 0, "Animator::setDefaultState: add the state first");
}

void Animator::addTransition(std::string_view from, std::string_view to, std::string_view trigger, float exitTime) {
    const int fromState = findState(from);
    const int toState = findState(to);
    JP_ASSERT(fromState >= 0 && toState >= 0, "Animator::addTransition: add both states before the transition");
    JP_ASSERT(!trigger.empty() || exitTime >= 0.0f, "Animator::addTransition: give a trigger, an exit time or both");
    transitions_.push_back(Transition{fromState, toState, triggerIndex(trigger), exitTime});
}

void Animator::addAnyStateTransition(std::string_view to, std::string_view trigger) {
    const int toState = findState(to);
    JP_ASSERT(toState >= 0, "Animator::addAnyStateTransition: add the state before the transition");
    // Without a trigger it would restart its target every update.
    JP_ASSERT(!trigger.empty(), "Animator::addAnyStateTransition: a transition from any state needs a trigger");
    // The -1 matches whichever state is current, and the negative exit time turns off the time
    // check in takeTransition().
    transitions_.push_back(Transition{-1, toState, triggerIndex(trigger), noExitTime});
}

void Animator::setTrigger(std::string_view name) {
    const int index = findTrigger(name);
    if (index < 0) {
        warn("no trigger named '" + std::string(name) + "'");
        return;
    }
    triggerSet_[static_cast<size_t>(index)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    const int index = findTrigger(name);
    if (index < 0) {
        warn("no trigger named '" + std::string(name) + "'");
        return;
    }
    triggerSet_[static_cast<size_t>(index)] = 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const int index = findTrigger(name);
    return index >= 0 && triggerSet_[static_cast<size_t>(index)];
}

void Animator::play(std::string_view state) {
    const int index = findState(state);
    if (index < 0) {
        warn("no state named '" + std::string(state) + "'");
        return;
    }
    enter(index);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

bool Animator::isInState(std::string_view name) const { return current_ >= 0 && currentStateName() == name; }

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    const float length = states_[static_cast<size_t>(current_)].clip->length();
    // Uses the total time in the state, not the playhead: 1.25 s into a looping 0.5 s clip gives
    // 2.5.
    return length > 0.0f ? elapsed_ / length : 1.0f;
}

// A negative speed becomes 0, so it cannot turn the playhead back; advance() and fireEvents()
// expect `from` <= `to`. At 0 the pose is still written and triggers still work.
void Animator::setSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

void Animator::enterDefault() {
    // Called from awake, start and update; the check on current_ keeps the later calls from
    // restarting a state or overriding an earlier play().
    if (current_ < 0 && default_ >= 0) enter(default_);
}

// Entering at awake poses an object made mid-frame before it is first drawn; a scene
// builder's states are in place by then, as awake waits for the whole creation call.
void Animator::awake() { enterDefault(); }

void Animator::start() { enterDefault(); }

void Animator::enter(int index) {
    State& state = states_[static_cast<size_t>(index)];
    current_ = index;
    clipTime_ = 0.0f;
    elapsed_ = 0.0f;
    // Taken before any event fires. If an event at 0 calls play(), the nested enter() raises
    // entries_ again, and the outer fireEvents() sees the difference and stops.
    const uint64_t entry = ++entries_;
    bindTargets(state);
    // Held by the state, which outlives this call even if an event adds states.
    const AnimationClip& clip = *state.clip;
    applyPose(clip, 0.0f);
    // An empty range with its start included: just the events at exactly 0 fire.
    fireEvents(clip, 0.0f, 0.0f, true, entry);
}

// Fills one slot per track, in the order positions, scales, colours, actives. applyPose() walks
// the same order, so the two must change together. A missing target still takes its slot, as null,
// to keep the later ones aligned.
void Animator::bindTargets(State& state) {
    const AnimationClip& clip = *state.clip;
    targets_.resize(clip.trackCount());
    size_t slot = 0;
    auto bind = [&](const std::string& path, bool needsColour) {
        SceneObject* target = path.empty() ? &sceneObject() : sceneObject().findChild(path);
        if (target && needsColour && !colourTargetOf(*target)) {
            if (!state.warned) warn("clip '" + clip.name() + "' keys the colour of '" + path +
                                    "', which has nothing to colour; the track is skipped");
            state.warned = true;
            target = nullptr;
        } else if (!target) {
            if (!state.warned) warn("clip '" + clip.name() + "' has no object '" + path +
                                    "' to animate; its tracks are skipped");
            state.warned = true;
        }
        targets_[slot++].reset(target);
    };
    for (const auto& track : clip.positionTracks()) bind(track.path(), false);
    for (const auto& track : clip.scaleTracks()) bind(track.path(), false);
    // With two position tracks and one scale track, the colour tracks start at slot 3;
    // colourTargets_ itself counts from 0.
    const size_t firstColour = slot;
    for (const auto& track : clip.colourTracks()) bind(track.path(), true);
    colourTargets_.resize(clip.colourTracks().size());
    for (size_t i = 0; i < colourTargets_.size(); ++i) {
        SceneObject* target = targets_[firstColour + i].get();
        colourTargets_[i] = target ? colourTargetOf(*target) : nullptr;
    }
    for (const auto& track : clip.activeTracks()) bind(track.path(), false);
}

void Animator::update() {
    if (current_ < 0) {
        // States added after start().
        enterDefault();
        return;
    }
    const AnimationClip& clip = *states_[static_cast<size_t>(current_)].clip;
    const float seconds = Time::deltaTime() * speed_ * states_[static_cast<size_t>(current_)].speed;
    // An event has entered another state, which has already bound its targets and written its
    // first pose. Going on would write the old clip through the new state's targets.
    if (!advance(clip, seconds)) return;
    applyPose(clip, clipTime_);
    takeTransition();
}

bool Animator::advance(const AnimationClip& clip, float seconds) {
    const uint64_t entry = entries_;
    const float length = clip.length();
    elapsed_ += seconds;
    // A loop too short to tell from its own end plays as a clip that holds at its end.
    if (!clip.loop() || length <= timeSlack) {
        const float from = clipTime_;
        // Snaps to the exact end: for a 0.5 s clip, 0.49995 becomes 0.5, so an event at 0.5 fires
        // and the last keys show. Later updates run from 0.5 to 0.5 with the start excluded, so
        // that event does not repeat.
        clipTime_ = clipTime_ + seconds >= length - timeSlack ? length : clipTime_ + seconds;
        return fireEvents(clip, from, clipTime_, false, entry);
    }
    float from = clipTime_;
    float to = clipTime_ + seconds;
    bool fromIncluded = false;
    // One turn per end reached. In a 1 s loop, going from 0.9 by 0.3 s gives `to` = 1.2: events
    // after 0.9 up to 1 fire, then `to` becomes 0.2 and the final call fires those from 0 to 0.2,
    // with 0 included as a new pass has begun.
    for (int passes = 0; to >= length - timeSlack;) {
        if (!fireEvents(clip, from, length, fromIncluded, entry)) return false;
        // The slack can end a pass slightly early, which would leave a playhead just below 0.
        to = std::max(to - length, 0.0f);
        from = 0.0f;
        fromIncluded = true;
        if (++passes == maxPassesPerUpdate) {
            // Drops the remaining whole passes but keeps the position within the last one.
            to = std::fmod(to, length);
            break;
        }
    }
    clipTime_ = to;
    return fireEvents(clip, from, to, fromIncluded, entry);
}

bool Animator::fireEvents(const AnimationClip& clip, float from, float to, bool fromIncluded, uint64_t entry) {
    const auto& events = clip.events();
    for (size_t i = 0; i < events.size(); ++i) {
        const float t = events[i].time;
        if (t > to) break;
        // The start is normally excluded because the previous update's range ended there and has
        // fired it.
        if (t < from || (t == from && !fromIncluded)) continue;
        events[i].callback();
        // Checked after each callback, as any of them may have entered a state, even the same one
        // again; the rest of the old state's events are then dropped.
        if (entries_ != entry) return false;
    }
    return true;
}

void Animator::applyPose(const AnimationClip& clip, float time) {
    size_t slot = 0;
    for (const auto& track : clip.positionTracks()) {
        // The slot advances whether or not there is a target, so a skipped track does not shift
        // the others.
        if (SceneObject* target = targets_[slot++].get()) target->transform().setLocalPosition(track.sample(time));
    }
    for (const auto& track : clip.scaleTracks()) {
        if (SceneObject* target = targets_[slot++].get()) target->transform().setLocalScale(track.sample(time));
    }
    for (size_t i = 0; i < clip.colourTracks().size(); ++i) {
        // The Ref is tested first because the colour target is a raw pointer that is valid only
        // while its object lives.
        if (targets_[slot++].get() && colourTargets_[i]) colourTargets_[i]->setColour(clip.colourTracks()[i].sample(time));
    }
    for (const auto& track : clip.activeTracks()) {
        if (SceneObject* target = targets_[slot++].get()) target->setActive(track.sample(time));
    }
}

// Takes at most one transition per call, so a chain of states moves on by one each update.
bool Animator::takeTransition() {
    const float length = states_[static_cast<size_t>(current_)].clip->length();
    // Transitions from any state first, then the current state's own, each in the order added.
    for (const bool fromAny : {true, false}) {
        for (const Transition& t : transitions_) {
            if (fromAny ? t.from >= 0 : t.from != current_) continue;
            if (t.trigger >= 0 && !triggerSet_[static_cast<size_t>(t.trigger)]) continue;
            // Measured in total time, so an exit time of 2 on a looping 0.5 s clip waits for 1 s.
            // The slack matches the one in advance(), so an exit at 1 is not held back a frame by
            // rounding.
            if (t.exitTime >= 0.0f && elapsed_ + timeSlack < t.exitTime * length) continue;
            // Cleared before entering, so that an event at 0 in the new state can set the same
            // trigger again without losing it.
            if (t.trigger >= 0) triggerSet_[static_cast<size_t>(t.trigger)] = 0;
            enter(t.to);
            return true;
        }
    }
    return false;
}

} // namespace jp
