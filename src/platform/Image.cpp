/*
 * Limits an image's fill amount to the range 0 to 1.
 */
#include "platform/Image.h"

#include <algorithm>

namespace jp {

// NaN fails the comparison and so becomes 0.
void Image::setFillAmount(float amount) { fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

} // namespace jp
