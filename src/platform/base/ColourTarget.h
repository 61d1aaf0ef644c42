#pragma once

#include "platform/base/Colour.h"

namespace jp {

// Anything whose colour an animation clip may key: sprite renderers, UI images, texts.
class ColourTarget {
public:
    virtual ~ColourTarget() = default;
    virtual Colour colour() const = 0;
    virtual void setColour(Colour colour) = 0;
};

} // namespace jp
