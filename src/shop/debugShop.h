#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

// A development aid: every time its object is created it adds 500 coins. No shipped
// scene carries it.
class debugShop : public Behaviour {
public:
    void awake() override;
};

} // namespace jp
