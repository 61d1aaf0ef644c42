#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// Touches reach the widgets through the engine's event system, which the canvas runs
// once a frame from its update.
namespace jp {

void Canvas::update() { sceneObject().scene().engine().ui().routeFrame(); }

} // namespace jp
