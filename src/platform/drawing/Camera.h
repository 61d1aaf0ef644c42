#pragma once

#include "platform/base/Bounds.h"
#include "platform/base/Colour.h"
#include "platform/scene/Component.h"
#include "platform/base/Vector3.h"

namespace jp {

class Scene;

// An orthographic view of the world centred on its object's world position (the
// object's rotation and scale do not turn or zoom it). Screen points are pixels with
// the origin at the bottom left, as Input reports touches, and z the depth in front
// of the camera. Without a size the Screen's is used.
class Camera : public Component {
public:
    // Half the visible height in world units; the game's world is 12 units high.
    static constexpr float defaultOrthographicSize = 6.0f;

    float orthographicSize() const { return orthographicSize_; }
    // Must be positive.
    void setOrthographicSize(float halfHeight);
    // What the world pass clears to before drawing.
    Colour backgroundColour() const { return background_; }
    void setBackgroundColour(Colour colour) { background_ = colour; }

    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    // The same for a screen (or render target) of that many pixels.
    Vector3 screenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const;
    Vector3 worldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    // Screen pixels per world unit on a screen that many pixels high.
    float pixelsPerUnit(int screenHeight) const;
    // The part of the world the camera shows on a screen of that size.
    Bounds viewBounds(int screenWidth, int screenHeight) const;

    // The first active and enabled camera of the current scene in scene order, or
    // nullptr (also with no engine). Transient: keep a Ref, not the pointer.
    static Camera* main();
    static Camera* firstActiveIn(Scene& scene);

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    float orthographicSize_ = defaultOrthographicSize;
    Colour background_ = Colour::black();
};

} // namespace jp
