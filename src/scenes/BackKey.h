#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace jp {

class Button;
class SceneObject;

// Esc or the gamepad's east button in the scenes beside the main one: while the scene's
// popover is up it presses the popover's close button, so the player leaves nothing
// behind it; otherwise it presses the scene's back button. Either as a finger would:
// only when it is shown, interactable and not covered.
class BackKey : public Behaviour {
public:
    Ref<Button> backButton;
    // Scene data, may be empty: the popover (up while this object is shown) and its
    // close button.
    Ref<SceneObject> overlay;
    Ref<Button> overlayClose;

    void update() override;

private:
    void press(Button* button);
};

} // namespace jp
