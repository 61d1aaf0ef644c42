/*
 * Collects the data an Animator plays. Each key call passes its path and keys to a new track,
 * which sorts them itself, and returns the clip so that calls chain. Tracks are not merged: two
 * calls for one path give two tracks, and the later one is written last.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"

namespace jp {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    JP_ASSERT(length >= 0.0f, "AnimationClip: the length is in seconds and cannot be negative");
}

AnimationClip& AnimationClip::keyPosition(std::string path, std::vector<AnimationTrack<Vector3>::Key> keys) {
    positions_.emplace_back(std::move(path), std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::keyScale(std::string path, std::vector<AnimationTrack<Vector3>::Key> keys) {
    scales_.emplace_back(std::move(path), std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::keyColour(std::string path, std::vector<AnimationTrack<Colour>::Key> keys) {
    colours_.emplace_back(std::move(path), std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::keyActive(std::string path, std::vector<AnimationTrack<bool>::Key> keys) {
    actives_.emplace_back(std::move(path), std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::function<void()> callback) {
    JP_ASSERT(time >= 0.0f && time <= length_, "AnimationClip::addEvent: the time must lie within the clip");
    JP_ASSERT(callback, "AnimationClip::addEvent: an event needs a callback");
    // The first event later than `time`, so an equal one goes in behind those already there: with
    // events at 0, 0.5 and 0.8, another at 0.5 lands at index 2. Animator::fireEvents stops at the
    // first event past its range and so depends on this order.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, Event{time, std::move(callback)});
    return *this;
}

} // namespace jp
