#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Vector3.h"

namespace jp {

// A short, dying-away shake of the camera it sits on: the world jolts while the
// interface (drawn in screen space) stays put. The path is a fixed pair of sine waves,
// not random numbers, so a shake changes nothing in a seeded run. The camera comes back
// exactly to where it was.
class ScreenShake : public Behaviour {
public:
    float duration = 0.3f;   // seconds
    float amplitude = 0.15f; // world units at the start, falling to 0

    // Starts a shake, or starts a running one over from full strength.
    void shake();
    bool shaking() const { return shaking_; }

    void update() override;

private:
    Vector3 rest_{}; // the camera's place before the shake
    float elapsed_ = 0.0f;
    bool shaking_ = false;
};

} // namespace jp
