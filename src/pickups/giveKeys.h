#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

// A test aid: every time its object starts it adds 100 to the profile's inf total. No
// shipped scene carries it.
class giveKeys : public Behaviour {
public:
    void start() override;
};

} // namespace jp
