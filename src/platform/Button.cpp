/*
 * Lists a button in the scene's registry while it is attached, interactable or not.
 */
#include "platform/Button.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace jp {

void Button::onAttached() { sceneObject().scene().registry().buttons.add(*this); }
void Button::onDetached() { sceneObject().scene().registry().buttons.remove(*this); }

} // namespace jp
