#include "platform/ui/GameAreaFill.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void GameAreaFill::fit() {
    RectTransform* rect = sceneObject().getComponent<RectTransform>();
    if (!rect) return;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float scale = Canvas::scaleFor(Screen::width(), Screen::height());
    // The game area in reference pixels, less the reference rect the anchors span.
    rect->setSizeDelta({width / scale - Canvas::referenceWidth, height / scale - Canvas::referenceHeight});
}

} // namespace jp
