#include "platform/input/Input.h"

#include <algorithm>

namespace jp {

void Input::requestRumble(const Rumble& rumble) {
    // Written so that a NaN strength is none at all.
    const auto strength = [](float s) { return s > 0.0f ? std::min(s, 1.0f) : 0.0f; };
    lastRumble_ = {strength(rumble.lowStrength), strength(rumble.highStrength), std::max(rumble.milliseconds, 0)};
    ++rumbleCount_;
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::TouchDown: {
        Touch* t = findTouch(e.fingerId);
        if (t) {
            // A finger lifted and put down again: the new press is next frame's.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Began) return false;
            return true; // a repeated down for a held finger means nothing new
        }
        touches_.push_back(Touch{e.fingerId, e.position, TouchPhase::Began});
        return true;
    }
    case T::TouchMove: {
        Touch* t = findTouch(e.fingerId);
        if (!t || t->phase == TouchPhase::Ended) return true;
        t->position = e.position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
    }
    case T::TouchUp: {
        Touch* t = findTouch(e.fingerId);
        if (!t) return true;
        if (t->phase == TouchPhase::Began) return false; // let "began" have its frame
        t->position = e.position;
        t->phase = TouchPhase::Ended;
        return true;
    }
    case T::KeyDown: {
        if (e.key == Key::Unknown) return true;
        if (keysDown_[index(e.key)] || keysUp_[index(e.key)]) return false;
        if (keysHeld_[index(e.key)]) return true; // key repeat
        keysDown_[index(e.key)] = true;
        keysHeld_[index(e.key)] = true;
        return true;
    }
    case T::KeyUp: {
        if (e.key == Key::Unknown) return true;
        if (keysDown_[index(e.key)]) return false; // let "down" have its frame
        if (!keysHeld_[index(e.key)]) return true;
        keysHeld_[index(e.key)] = false;
        keysUp_[index(e.key)] = true;
        return true;
    }
    case T::FocusLost:
        focusLost_ = true;
        return true;
    }
    return true;
}

void Input::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    keysDown_.fill(false);
    keysUp_.fill(false);
    focusLost_ = false;
    taken_ = false;

    size_t used = 0;
    while (used < queue_.size() && apply(queue_[used])) ++used;
    // Events after the first deferred one keep their order for the next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace jp
