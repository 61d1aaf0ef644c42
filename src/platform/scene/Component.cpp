/*
 * Reaches the transform through the owning object and keeps the cached activity flag in step with
 * enabled changes.
 */
#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"

namespace jp {

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Must precede the hook: notifyActivation() reads the cached flag.
    refreshActiveAndEnabled();
    onEnabledChanged();
}

void Component::refreshActiveAndEnabled() {
    activeAndEnabled_ = enabled_ && object_ && object_->activeInHierarchy() && !object_->isDestroying();
}

} // namespace jp
