/*
 * Joins images to the scene's registry and bounds the fill amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

// NaN fails the first comparison and becomes 0; std::min alone would let it through.
void Image::setFillAmount(float amount) { fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

void Image::onAttached() { sceneObject().scene().registry().images.add(*this); }
void Image::onDetached() { sceneObject().scene().registry().images.remove(*this); }

} // namespace jp
