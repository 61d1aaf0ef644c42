/*
 * Maps reference space onto the game area and lists a scene's canvases bottom first, drawing on
 * the registry that attaching and detaching update. One scale serves both axes, so shapes are kept
 * and spare room falls outside the reference rect.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

float Canvas::scaleFor(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / referenceWidth, static_cast<float>(screenHeight) / referenceHeight);
}

UiAffine Canvas::referenceToScreen(int screenWidth, int screenHeight) {
    const float s = scaleFor(screenWidth, screenHeight);
    // For 540 x 1200 the scale is min(0.5, 0.625) = 0.5 and the origin lands on (270, 600), so the
    // reference rect's top edge, y 960, lands on 1080, 120 pixels short of the top.
    return UiAffine::trs({screenWidth * 0.5f, screenHeight * 0.5f}, 0.0f, {s, s});
}

void Canvas::collectInDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    SceneRegistry& registry = scene.registry();
    for (Canvas* canvas : registry.canvases.items()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // One canvas per object: the first enabled one.
        const bool taken = std::any_of(out.begin(), out.end(), [canvas](const Canvas* c) {
            return &c->sceneObject() == &canvas->sceneObject();
        });
        if (!taken) out.push_back(canvas);
    }
    // An insertion sort: canvases are few, and std::stable_sort may allocate.
    const auto before = [&registry](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return registry.sceneOrder(a->sceneObject()) < registry.sceneOrder(b->sceneObject());
    };
    // An entry moves down only past those that must draw after it: orders 5, 0, 5 become 0, 5, 5,
    // with scene order settling the two fives.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t j = i;
        for (; j > 0 && before(moving, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

void Canvas::onAttached() {
    SceneObject& object = sceneObject();
    if (!object.canvas_) object.canvas_ = this;
    object.scene().registry().canvases.add(*this);
}
void Canvas::onDetached() { sceneObject().scene().registry().canvases.remove(*this); }
void Canvas::pausedUpdate() { update(); }

} // namespace jp
