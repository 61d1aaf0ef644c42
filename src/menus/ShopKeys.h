#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Button;
class ShopPopover;

// Esc (or the gamepad's east button) in the shop: it closes the popover when that is
// up, and otherwise does what the back button does, by pressing it as a finger would:
// only when the button is shown, interactable and not covered (a house advert over the
// scene takes Esc itself).
class ShopKeys : public Behaviour {
public:
    Ref<ShopPopover> popover;
    Ref<Button> backButton;

    void update() override;
};

} // namespace jp
