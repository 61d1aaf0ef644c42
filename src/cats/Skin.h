#pragma once

#include <string>
#include <vector>

#include "cats/SkinPart.h"
#include "platform/scene/Behaviour.h"

namespace jp {

// A named set of sprite meshes for the body parts of the bone-animated cat model,
// placed on child objects of the model. For a cat the name is its catId.
class Skin : public Behaviour {
public:
    std::string skinName;
    std::vector<SkinPart> skinParts;
};

} // namespace jp
