#pragma once

#include <vector>

#include "platform/base/Vector2.h"

namespace jp {

// A list of points as one record, so that scene data can hold a list of point lists
// (the padlock layouts of the cage).
struct Vector2Array {
    std::vector<Vector2> vector2array;
};

} // namespace jp
