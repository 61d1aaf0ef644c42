/*
 * Turns world positions into screen pixels and back for an orthographic view, and finds the camera
 * a scene is seen through. Both conversions and viewBounds() take their scale from
 * pixelsPerUnit(), so the screen's height alone sets the zoom, while its width only moves the
 * centre or widens the view. Cameras enter the scene's registry when attached and leave it when
 * detached, and firstActiveIn() searches that list for main().
 */
#include "platform/drawing/Camera.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void Camera::setOrthographicSize(float halfHeight) {
    JP_ASSERT(halfHeight > 0.0f, "Camera: the orthographic size is half the visible height and must be positive");
    orthographicSize_ = halfHeight;
}

float Camera::pixelsPerUnit(int screenHeight) const {
    // With the default size of 6, a screen 1200 pixels high gives 1200 / 12 = 100 pixels per unit.
    // Counting a height below 1 as 1 keeps the result above zero, since the inverse conversion and
    // viewBounds() divide by it.
    return static_cast<float>(std::max(screenHeight, 1)) / (2.0f * orthographicSize_);
}

Vector3 Camera::worldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit(screenHeight);
    // With the eye at x = 2, 100 pixels per unit and a screen 800 wide, world x = 3 lands on 1 *
    // 100 + 400 = 500.
    return {(world.x - eye.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(screenHeight) * 0.5f, world.z - eye.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const {
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit(screenHeight);
    return {eye.x + (screen.x - static_cast<float>(screenWidth) * 0.5f) / ppu,
            eye.y + (screen.y - static_cast<float>(screenHeight) * 0.5f) / ppu, eye.z + screen.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return worldToScreenPoint(world, Screen::width(), Screen::height());
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return screenToWorldPoint(screen, Screen::width(), Screen::height());
}

Bounds Camera::viewBounds(int screenWidth, int screenHeight) const {
    const float ppu = pixelsPerUnit(screenHeight);
    const Vector3 eye = transform().position();
    return {{eye.x, eye.y, eye.z},
            {static_cast<float>(std::max(screenWidth, 1)) * 0.5f / ppu, orthographicSize_, 0.0f}};
}

Camera* Camera::firstActiveIn(Scene& scene) {
    SceneRegistry& registry = scene.registry();
    Camera* first = nullptr;
    for (Camera* camera : registry.cameras.items()) {
        if (!camera->isActiveAndEnabled()) continue;
        // The registry's list need not be in scene order, so every active camera is compared and
        // the lowest order wins.
        if (!first || registry.sceneOrder(camera->sceneObject()) < registry.sceneOrder(first->sceneObject())) {
            first = camera;
        }
    }
    return first;
}

Camera* Camera::main() { return Engine::exists() ? firstActiveIn(Engine::current().scene()) : nullptr; }

void Camera::onAttached() { sceneObject().scene().registry().cameras.add(*this); }
void Camera::onDetached() { sceneObject().scene().registry().cameras.remove(*this); }

} // namespace jp
