#pragma once

#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UiAffine.h"
#include "platform/UiRect.h"

namespace jp {

// Walks one canvas's objects in drawing order: the canvas object, then every active
// object below it, parents before their children, siblings in order. Each visit gets
// the object, its rect in its own space (reference pixels) and the map from that space
// to game-area pixels (origin bottom left). A subtree that carries its own canvas is
// left to that canvas. Allocates nothing; visits must not change the tree.
class UiWidgetWalk {
public:
    template <class Visit>
    static void walk(Canvas& canvas, int screenWidth, int screenHeight, Visit&& visit) {
        SceneObject& root = canvas.sceneObject();
        const UiRect rect = Canvas::referenceRect();
        const UiAffine toScreen = Canvas::referenceToScreen(screenWidth, screenHeight);
        visit(root, rect, toScreen);
        walkChildren(root, rect, toScreen, visit);
    }

private:
    template <class Visit>
    static void walkChildren(SceneObject& parent, const UiRect& parentRect, const UiAffine& parentToScreen,
                             Visit& visit) {
        for (size_t i = 0; i < parent.childCount(); ++i) {
            SceneObject& child = parent.child(i);
            if (!child.activeSelf() || child.isDestroying() || child.getComponent<Canvas>()) continue;
            UiRect rect;
            UiAffine toParent;
            RectTransform::layout(child, parentRect, rect, toParent);
            const UiAffine toScreen = parentToScreen * toParent;
            visit(child, rect, toScreen);
            walkChildren(child, rect, toScreen, visit);
        }
    }
};

} // namespace jp
