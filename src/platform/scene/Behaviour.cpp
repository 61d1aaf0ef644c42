/*
 * The base hooks clear their own flags, and enabled changes are passed on to
 * SceneObject::notifyActivation().
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void Behaviour::update() { ownUpdate_ = false; }

void Behaviour::fixedUpdate() { ownFixedUpdate_ = false; }

void Behaviour::onEnabledChanged() { SceneObject::notifyActivation(*this); }

} // namespace jp
