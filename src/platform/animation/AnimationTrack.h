#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"

namespace jp {

// Key frames of one property of one object, for an AnimationClip. The object is named
// by a path relative to the animator's object ("" the object itself, "a/b" as
// SceneObject::findChild reads it). Values between keys are linear (Vector3, Colour);
// a bool track steps: each key holds until the next.
template <class T>
class AnimationTrack {
public:
    struct Key {
        float time; // seconds into the clip
        T value;
    };

    // At least one key; they are put in time order (keys at the same time keep theirs).
    AnimationTrack(std::string path, std::vector<Key> keys) : path_(std::move(path)), keys_(std::move(keys)) {
        JP_ASSERT(!keys_.empty(), "AnimationTrack: a track needs at least one key");
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    const std::string& path() const { return path_; }
    const std::vector<Key>& keys() const { return keys_; }

    // The value at `time` seconds: the first key's before it, the last key's after it.
    T sample(float time) const {
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Key& k) { return t < k.time; });
        const Key& b = *next;
        const Key& a = *(next - 1);
        if constexpr (std::is_same_v<T, bool>) {
            return a.value;
        } else {
            const float span = b.time - a.time;
            const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * s;
        }
    }

private:
    std::string path_;
    std::vector<Key> keys_;
};

} // namespace jp
