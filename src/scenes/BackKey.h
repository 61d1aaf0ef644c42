#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace jp {

class Button;

// Esc or the gamepad's east button in the scenes beside the main one: presses the
// scene's back button as a finger would, when it is shown and interactable.
class BackKey : public Behaviour {
public:
    Ref<Button> backButton;

    void update() override;
};

} // namespace jp
