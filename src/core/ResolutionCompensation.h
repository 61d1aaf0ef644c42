#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class SceneObject;

// Converts screen pixels into world units from the camera's orthographic size, so
// things can be placed at the screen's edges on any screen shape. The screen is
// measured when the object is created, and again by measureScreen() when the game
// area has changed size (a resized window): whoever converts calls it then.
class ResolutionCompensation : public Behaviour {
public:
    // Visible width and height in world units.
    Vector2 WorldUnitsInCamera;
    // Screen pixels per world unit, horizontally and vertically.
    Vector2 WorldToPixelAmount;
    // Scene data: the object carrying the orthographic jp::Camera; must be set.
    Ref<SceneObject> Camera;

    // measureScreen().
    void awake() override;
    // Computes the two vectors from the camera's size and Screen::width()/height().
    void measureScreen();

    // A pixel position (origin bottom left) to the world position under it, relative to
    // the camera object's current world position.
    Vector2 ConvertToWorldUnits(Vector2 TouchLocation) const;
};

} // namespace jp
