#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Button;
class SceneObject;

// Esc or the gamepad's east button in the scenes beside the main one: while one of the
// scene's popovers is up it presses that popover's close button (or No), so the player leaves nothing
// behind it; otherwise it presses the scene's back button. Either as a finger would:
// only when it is shown, interactable and not covered.
class BackKey : public Behaviour {
public:
    Ref<Button> backButton;
    // Scene data, may be empty: the popovers (each up while its object is shown) with
    // their close buttons, the one drawn on top first.
    struct Overlay {
        Ref<SceneObject> shown;
        Ref<Button> close;
    };
    std::vector<Overlay> overlays;

    void update() override;

private:
    void press(Button* button);
};

} // namespace jp
