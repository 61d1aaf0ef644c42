/*
 * Fades an image from its full colour to clear: flash arms the state, and update lowers the alpha
 * each frame until duration has passed.
 */
#include "effects/ScreenFlash.h"

#include "platform/ui/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void ScreenFlash::start() {
    // A flash begun before this start has run must stay visible.
    if (Image* wash = image.get(); wash && !flashing_) wash->sceneObject().setActive(false);
}

void ScreenFlash::flash() {
    Image* wash = image.get();
    if (!wash) return;
    elapsed_ = 0.0f;
    flashing_ = true;
    wash->setColour(colour);
    wash->sceneObject().setActive(true);
}

void ScreenFlash::update() {
    if (!flashing_) return;
    Image* wash = image.get();
    elapsed_ += Time::deltaTime();
    if (!wash || elapsed_ >= duration) {
        flashing_ = false;
        if (wash) wash->sceneObject().setActive(false);
        return;
    }
    Colour fading = colour;
    // An alpha of 0.6 is down to 0.3 halfway through.
    fading.a = colour.a * (1.0f - elapsed_ / duration);
    wash->setColour(fading);
}

} // namespace jp
