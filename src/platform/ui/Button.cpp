/*
 * Keeps the scene's button registry in step with attachment: added on attach, removed on detach.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void Button::onAttached() { sceneObject().scene().registry().buttons.add(*this); }
void Button::onDetached() { sceneObject().scene().registry().buttons.remove(*this); }

} // namespace jp
