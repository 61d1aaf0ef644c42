/*
 * Converts between world units and screen pixels for an orthographic camera, and finds the camera
 * in use. Every conversion takes its scale from pixelsPerUnit, which depends on the screen's
 * height alone, so a wider screen shows more of the world. The conversions use the camera's
 * position but not its rotation or scale.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace jp {

namespace {

// Searches depth first, an object's own components before its children. Testing activeSelf is
// enough, since an inactive parent already stops the descent.
Camera* firstActiveBelow(const SceneObject& object) {
    if (!object.activeSelf() || object.isDestroying()) return nullptr;
    for (const auto& component : object.components()) {
        auto* camera = dynamic_cast<Camera*>(component.get());
        if (camera && camera->enabled()) return camera;
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (Camera* found = firstActiveBelow(object.child(i))) return found;
    }
    return nullptr;
}

} // namespace

void Camera::setOrthographicSize(float halfHeight) {
    // pixelsPerUnit divides by this value.
    JP_ASSERT(halfHeight > 0.0f, "Camera: the orthographic size is half the visible height and must be positive");
    orthographicSize_ = halfHeight;
}

float Camera::pixelsPerUnit(int screenHeight) const {
    // A height of 720 with an orthographic size of 5 gives 72 pixels per unit. Heights below 1
    // count as 1, which keeps the scale above zero for the divisions that use it.
    return static_cast<float>(std::max(screenHeight, 1)) / (2.0f * orthographicSize_);
}

Vector3 Camera::worldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit(screenHeight);
    // With the camera at the origin and a 1280 x 720 screen at 72 pixels per unit, world (2, 1)
    // lands on (784, 432). The z is the depth relative to the camera.
    return {(world.x - eye.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(screenHeight) * 0.5f, world.z - eye.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const {
    const Vector3 eye = transform().position();
    const float ppu = pixelsPerUnit(screenHeight);
    // Undoes worldToScreenPoint step by step: 784 less half of 1280 is 144, and 144 / 72 is 2
    // again. The incoming z is taken as depth from the camera.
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
    // Centre and half sizes: at 1280 x 720 and size 5 the half width is 640 / 72, about 8.9, and
    // the half height 5. The view has no depth.
    return {{eye.x, eye.y, eye.z},
            {static_cast<float>(std::max(screenWidth, 1)) * 0.5f / ppu, orthographicSize_, 0.0f}};
}

Camera* Camera::firstActiveIn(const Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        if (Camera* found = firstActiveBelow(scene.rootObject(i))) return found;
    }
    return nullptr;
}

// Searches the scene anew on each call; null without an engine or an active, enabled camera.
Camera* Camera::main() { return Engine::exists() ? firstActiveIn(Engine::current().scene()) : nullptr; }

} // namespace jp
