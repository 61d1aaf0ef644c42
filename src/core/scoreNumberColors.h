#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"

namespace jp {

// The two colours the score number flashes between; scene data on the score number.
class scoreNumberColors : public Behaviour {
public:
    // The score number's resting colour.
    Colour alphaColour = Colour::white();
    // The colour of its flash.
    Colour numberColour = Colour::white();
};

} // namespace jp
