/*
 * Derives the visible world size and the pixel scale from the camera and the screen, then uses
 * them to turn pixels into world positions. measureScreen() has to run before a conversion, which
 * divides by the stored scale; awake() does the first measuring.
 */
#include "core/ResolutionCompensation.h"

#include "platform/base/Assert.h"
#include "platform/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void ResolutionCompensation::awake() { measureScreen(); }

void ResolutionCompensation::measureScreen() {
    JP_ASSERT(Camera, "ResolutionCompensation: Camera is not set; give it the camera's object in the scene");
    // The member Camera hides the class of the same name, hence jp::Camera.
    const jp::Camera* camera = Camera->getComponent<jp::Camera>();
    JP_ASSERT(camera, "ResolutionCompensation: the Camera object carries no jp::Camera");
    const float size = camera->orthographicSize();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    JP_ASSERT(width > 0.0f && height > 0.0f, "ResolutionCompensation: created before the screen has a size");

    // The orthographic size is half the visible height: size 5 on a 1920 x 1080 screen gives 10
    // units high, about 17.78 wide and 108 pixels per unit both ways.
    WorldUnitsInCamera.y = 2.0f * size;
    WorldUnitsInCamera.x = 2.0f * size * width / height;
    WorldToPixelAmount.x = width / WorldUnitsInCamera.x;
    WorldToPixelAmount.y = height / WorldUnitsInCamera.y;
}

Vector2 ResolutionCompensation::ConvertToWorldUnits(Vector2 TouchLocation) const {
    JP_ASSERT(Camera, "ResolutionCompensation: the Camera object is gone");
    const Vector3 eye = Camera->transform().position();
    // Subtracting half the view moves the origin from the corner to the centre: pixel 960 of 1920
    // gives eye.x.
    return {TouchLocation.x / WorldToPixelAmount.x - WorldUnitsInCamera.x * 0.5f + eye.x,
            TouchLocation.y / WorldToPixelAmount.y - WorldUnitsInCamera.y * 0.5f + eye.y};
}

} // namespace jp
