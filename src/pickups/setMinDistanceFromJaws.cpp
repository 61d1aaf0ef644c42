/*
 * Keeps jaw placers from sitting too close to their jaw. update() rebuilds the list of placers by
 * walking the tree from its own object, then raises the distances that are too small: 1 becomes
 * 2.5, while 3 stays.
 */
#include "pickups/setMinDistanceFromJaws.h"

#include "pickups/StickCoinsToJaws.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void setMinDistanceFromJaws::update() {
    if (!go) return;
    // Refilled in place: the list keeps its room from frame to frame.
    sctj.clear();
    collect(sceneObject());
    for (const Ref<StickCoinsToJaws>& placer : sctj) {
        if (placer->distanceFromJaws < minimumDistance) placer->distanceFromJaws = minimumDistance;
    }
}

void setMinDistanceFromJaws::collect(SceneObject& object) {
    // An inactive object ends the walk here, so its children are skipped too.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (auto* placer = dynamic_cast<StickCoinsToJaws*>(component.get())) sctj.emplace_back(placer);
    }
    for (size_t i = 0; i < object.childCount(); ++i) collect(object.child(i));
}

} // namespace jp
