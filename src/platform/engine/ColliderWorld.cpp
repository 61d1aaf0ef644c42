#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// The physics world is the engine's: a collider joins the one of the engine that owns its
// scene while it is attached.
namespace jp {

void Collider::onAttached() { id_ = sceneObject().scene().engine().physics().add(*this); }
void Collider::onDetached() { sceneObject().scene().engine().physics().remove(*this); }

} // namespace jp
