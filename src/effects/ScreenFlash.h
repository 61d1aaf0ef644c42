#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"
#include "platform/base/Ref.h"

namespace jp {

class Image;

// A full-screen wash of colour that fades out: the flash of a bite. `image` is scene
// data, a widget covering the game area below this behaviour's object; it is switched
// off (drawn not at all) between flashes.
class ScreenFlash : public Behaviour {
public:
    Ref<Image> image;
    Colour colour{1.0f, 1.0f, 1.0f, 0.6f}; // at the flash's start
    float duration = 0.25f;                // seconds to fade to nothing

    // Starts a flash, or starts a running one over.
    void flash();
    bool flashing() const { return flashing_; }

    void start() override;
    void update() override;

private:
    float elapsed_ = 0.0f;
    bool flashing_ = false;
};

} // namespace jp
