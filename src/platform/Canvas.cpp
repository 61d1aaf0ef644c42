/*
 * Fits the canvases' reference area to the screen, lists the canvases in drawing order and starts
 * the routing of UI input. collectInDrawOrder walks the scene tree first and then sorts by sorting
 * order, so tree order decides between equals.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Engine.h"

namespace jp {

namespace {

void collectBelow(SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf() || object.isDestroying()) return;
    for (const auto& component : object.components()) {
        auto* canvas = dynamic_cast<Canvas*>(component.get());
        if (canvas && canvas->enabled()) {
            out.push_back(canvas);
            // An object contributes at most one canvas, its first enabled one; its children are
            // still searched.
            break;
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) collectBelow(object.child(i), out);
}

} // namespace

float Canvas::scaleFor(int screenWidth, int screenHeight) {
    // The smaller ratio keeps the whole reference area visible: ratios of 2 across and 1.5 down
    // give 1.5, with room left at the sides.
    return std::min(static_cast<float>(screenWidth) / referenceWidth, static_cast<float>(screenHeight) / referenceHeight);
}

UiAffine Canvas::referenceToScreen(int screenWidth, int screenHeight) {
    const float s = scaleFor(screenWidth, screenHeight);
    return UiAffine::trs({screenWidth * 0.5f, screenHeight * 0.5f}, 0.0f, {s, s});
}

void Canvas::collectInDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (size_t i = 0; i < scene.rootCount(); ++i) collectBelow(scene.rootObject(i), out);
    // A stable insertion sort: canvases are few, and std::stable_sort may allocate.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t j = i;
        // The strict comparison keeps equals in tree order: orders 2, 1, 2 become 1, 2, 2 with the
        // first 2 still ahead of the last.
        for (; j > 0 && out[j - 1]->sortingOrder() > moving->sortingOrder(); --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

void Canvas::update() { sceneObject().scene().engine().ui().routeFrame(); }

// Keeps the UI frame routed while the game is paused.
void Canvas::pausedUpdate() { update(); }

} // namespace jp
