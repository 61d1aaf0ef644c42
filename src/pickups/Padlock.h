#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

// One padlock of the cage; its unlock animation ends by calling destroyPadlockAnimCallback.
class Padlock : public Behaviour {
public:
    // Removes the padlock's object.
    void destroyPadlockAnimCallback();
};

} // namespace jp
