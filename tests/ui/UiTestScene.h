/*
 * Builds canvases and placed widgets as scene objects, so that a UI test can state a layout in a
 * single expression and add its component to the object returned.
 */
#pragma once

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"

namespace jp::test {

// A canvas at the top level of the current scene.
inline SceneObject& makeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    SceneObject& object = SceneObject::create(std::move(name));
    object.addComponent<Canvas>().setSortingOrder(sortingOrder);
    return object;
}

// Where the two anchors coincide, size is the widget's own size; where they differ, it adds to the
// stretch between them, so anchors {0, 1} and {1, 1} with size {0, 300} give a full-width strip.
struct WidgetLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 position{0, 0};
};

inline SceneObject& makeWidget(SceneObject& parent, const WidgetLayout& layout, std::string name = "Widget") {
    SceneObject& object = SceneObject::create(std::move(name), &parent);
    auto& rt = object.addComponent<RectTransform>();
    rt.setAnchors(layout.anchorMin, layout.anchorMax);
    rt.setPivot(layout.pivot);
    rt.setSizeDelta(layout.size);
    rt.setAnchoredPosition(layout.position);
    return object;
}

} // namespace jp::test
