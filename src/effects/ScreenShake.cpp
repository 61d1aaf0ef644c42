/*
 * Displaces its object around a remembered place: shake restarts the clock, and update adds a
 * fading offset to that place until duration is over.
 */
#include "effects/ScreenShake.h"

#include <cmath>
#include <numbers>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

namespace {

// Two unrelated rates, so the jolt wanders instead of swinging along a line.
constexpr float sideways = 2.0f * std::numbers::pi_v<float> * 17.0f;
constexpr float upDown = 2.0f * std::numbers::pi_v<float> * 13.0f;

} // namespace

void ScreenShake::shake() {
    // A restart mid-shake keeps the old place; taking the displaced one would leave the camera
    // shifted for good.
    if (!shaking_) rest_ = transform().localPosition();
    elapsed_ = 0.0f;
    shaking_ = true;
}

void ScreenShake::update() {
    if (!shaking_) return;
    elapsed_ += Time::deltaTime();
    // Leaving here also keeps a duration of 0 from reaching the division.
    if (elapsed_ >= duration) {
        shaking_ = false;
        transform().setLocalPosition(rest_);
        return;
    }
    const float strength = amplitude * (1.0f - elapsed_ / duration);
    transform().setLocalPosition(rest_ + Vector3(strength * std::sin(elapsed_ * sideways),
                                                 strength * std::sin(elapsed_ * upDown + 1.3f), 0.0f));
}

} // namespace jp
