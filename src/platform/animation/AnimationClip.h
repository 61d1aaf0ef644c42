#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"
#include "platform/base/Colour.h"
#include "platform/base/Vector3.h"

namespace jp {

// One animation an Animator state plays: a length, whether it loops, key-framed tracks
// on objects below the animator, and events at set times. Scene builders make clips as
// data and hand them to Animator::addState through std::shared_ptr; an Animator never
// changes a clip, so one clip may serve several states and animators.
//
//     auto show = std::make_shared<AnimationClip>("showTitle", 0.5f);
//     show->keyPosition("panel", {{0.0f, {0, -2000, 0}}, {0.5f, {0, 0, 0}}})
//         .keyColour("panel/title", {{0.0f, Colour::clear()}, {0.5f, Colour::white()}})
//         .addEvent(0.5f, [game = Ref<GameController>(controller)] { if (game) game->shown(); });
class AnimationClip {
public:
    struct Event {
        float time; // seconds into the clip
        std::function<void()> callback;
    };

    // `length` in seconds (>= 0).
    explicit AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // The Transform's local position; for a UI widget that is its anchored position.
    AnimationClip& keyPosition(std::string path, std::vector<AnimationTrack<Vector3>::Key> keys);
    AnimationClip& keyScale(std::string path, std::vector<AnimationTrack<Vector3>::Key> keys);
    // Applied to the first component on the object that is a ColourTarget.
    AnimationClip& keyColour(std::string path, std::vector<AnimationTrack<Colour>::Key> keys);
    // SceneObject::setActive, stepped.
    AnimationClip& keyActive(std::string path, std::vector<AnimationTrack<bool>::Key> keys);
    // `callback` runs each time the playhead passes `time` (0..length): once per pass,
    // so once per loop of a looping clip; an event at 0 runs on entering the state.
    // Bind behaviour operations through a Ref: the clip may outlive the behaviour.
    AnimationClip& addEvent(float time, std::function<void()> callback);

    const std::vector<AnimationTrack<Vector3>>& positionTracks() const { return positions_; }
    const std::vector<AnimationTrack<Vector3>>& scaleTracks() const { return scales_; }
    const std::vector<AnimationTrack<Colour>>& colourTracks() const { return colours_; }
    const std::vector<AnimationTrack<bool>>& activeTracks() const { return actives_; }
    // In time order (events at the same time keep the order they were added in).
    const std::vector<Event>& events() const { return events_; }
    size_t trackCount() const { return positions_.size() + scales_.size() + colours_.size() + actives_.size(); }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack<Vector3>> positions_;
    std::vector<AnimationTrack<Vector3>> scales_;
    std::vector<AnimationTrack<Colour>> colours_;
    std::vector<AnimationTrack<bool>> actives_;
    std::vector<Event> events_;
};

} // namespace jp
