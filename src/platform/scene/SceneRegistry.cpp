/*
 * Numbers the whole tree in one walk at the first question after a change, then answers from the
 * number stored in each object.
 */
#include "platform/scene/SceneRegistry.h"

#include "platform/scene/SceneObject.h"

namespace jp {

uint32_t SceneRegistry::sceneOrder(const SceneObject& object) {
    // Before setRoot() no walk runs, and the object's stored number is returned as it stands.
    if (!numbered_ && root_) {
        uint32_t next = 0;
        number(*root_, next);
        numbered_ = true;
    }
    return object.sceneOrder_;
}

void SceneRegistry::number(const SceneObject& object, uint32_t& next) {
    object.sceneOrder_ = next++;
    for (size_t i = 0; i < object.childCount(); ++i) number(object.child(i), next);
}

} // namespace jp
