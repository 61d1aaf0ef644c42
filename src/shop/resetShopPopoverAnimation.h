#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

// On the popover's root object: the last event of the slide-out animation calls
// resetShopPopover, which hides the popover until the next show.
class resetShopPopoverAnimation : public Behaviour {
public:
    void resetShopPopover();
};

} // namespace jp
