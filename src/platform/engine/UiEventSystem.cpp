#include "platform/engine/UiEventSystem.h"

#include <array>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiWidgetPass.h"

namespace jp {

namespace {

// The nearest active button on the caught object or above it, up to its canvas; a
// non-interactable one swallows the press. `buttons` are the scene's, in attach order,
// which is component order on each object.
Button* receiverOf(const SceneObject& caught, const std::vector<Button*>& buttons) {
    for (const SceneObject* o = &caught; o; o = o->parent()) {
        for (Button* button : buttons) {
            if (&button->sceneObject() == o && button->isActiveAndEnabled()) {
                return button->interactable() ? button : nullptr;
            }
        }
        if (o->canvas()) break;
    }
    return nullptr;
}

bool canOpen(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable(); }
bool canClose(const Button* b) { return b && !b->sceneObject().isDestroying(); }

} // namespace

UiEventSystem::Finger* UiEventSystem::findFinger(int id) {
    for (Finger& f : fingers_) {
        if (f.used && f.id == id) return &f;
    }
    return nullptr;
}

UiEventSystem::Finger* UiEventSystem::freeFinger() {
    for (Finger& f : fingers_) {
        if (!f.used) return &f;
    }
    return nullptr;
}

// Ends what a finger opened: up to its pressed button, exit to its hovered one.
void UiEventSystem::release(Finger& finger, Button* under) {
    Button* pressed = finger.pressed.get();
    if (canClose(pressed)) pressed->onPointerUp().invoke();
    pressed = finger.pressed.get();
    if (pressed && pressed == under && canOpen(pressed)) pressed->onClick().invoke();
    Button* hovered = finger.hovered.get();
    if (canClose(hovered)) hovered->onPointerExit().invoke();
    finger = {};
}

void UiEventSystem::moveHover(Finger& finger, Button* under) {
    Button* old = finger.hovered.get();
    if (old == under) return;
    finger.hovered = under;
    if (canClose(old)) old->onPointerExit().invoke();
    if (canOpen(under)) under->onPointerEnter().invoke();
}

void UiEventSystem::route(const Touch& touch) {
    // Once a press has taken the frame (Input::takeFrame), its other fingers press and
    // click nothing: one that comes up ends its press without a click.
    const bool frameTaken = engine_.input().takenNow();
    Finger* finger = findFinger(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // A finger seen down again without its end (no canvas ran that frame): close
        // the old press without a click.
        if (finger) release(*finger, nullptr);
        if (frameTaken) return;
        finger = freeFinger();
        if (!finger) return;
        Button* under = buttonAt(touch.position);
        finger->used = true;
        finger->id = touch.fingerId;
        finger->pressed = under;
        finger->hovered = under;
        if (canOpen(under)) under->onPointerEnter().invoke();
        Button* pressed = finger->pressed.get();
        if (canOpen(pressed)) pressed->onPointerDown().invoke();
        return;
    }
    // Presses that began before any canvas was routing belong to no button.
    if (!finger) return;
    if (finger->taken) {
        if (touch.phase == TouchPhase::Ended) *finger = {};
        return;
    }
    if (frameTaken) {
        if (touch.phase == TouchPhase::Ended) release(*finger, nullptr);
        return;
    }
    Button* under = buttonAt(touch.position);
    moveHover(*finger, under);
    if (touch.phase == TouchPhase::Ended) release(*finger, under);
}

void UiEventSystem::cancelPress(int fingerId) {
    Finger* finger = findFinger(fingerId);
    if (!finger || finger->taken) return;
    Button* pressed = finger->pressed.get();
    finger->pressed = {};
    if (canClose(pressed)) pressed->onPointerUp().invoke();
    Button* hovered = finger->hovered.get();
    finger->hovered = {};
    if (canClose(hovered)) hovered->onPointerExit().invoke();
    finger->taken = true;
}

const std::vector<const SceneObject*>& UiEventSystem::catchersAt(Vector2 screenPoint) {
    catchersAt(screenPoint, caught_);
    return caught_;
}

Button* UiEventSystem::buttonAt(Vector2 screenPoint) {
    catchersAt(screenPoint);
    return caught_.empty() ? nullptr : receiverOf(*caught_.back(), engine_.scene().registry().buttons.items());
}

void UiEventSystem::catchersAt(Vector2 screenPoint, std::vector<const SceneObject*>& out) {
    out.clear();
    const int width = engine_.screenWidth();
    const int height = engine_.screenHeight();
    Scene& scene = engine_.scene();
    Canvas::collectInDrawOrder(scene, canvases_);
    if (canvases_.empty()) return;
    // What catches a touch: an interactable button or an image that is a raycast target.
    SceneRegistry& registry = scene.registry();
    pass_.begin(canvases_, width, height);
    // Room for them all, shown or not: a screen that shows more of them than before
    // (an offer's buttons on a game over) finds it there.
    pass_.reserve(registry.buttons.items().size() + registry.images.items().size());
    for (Button* button : registry.buttons.items()) {
        if (button->interactable()) pass_.add(*button, 0);
    }
    for (Image* image : registry.images.items()) {
        if (image->raycastTarget()) pass_.add(*image, 0);
    }
    pass_.run([&](Component& widget, int, const UiRect& rect, const UiAffine& toScreen) {
        UiAffine toLocal;
        if (toScreen.inverse(toLocal) && rect.contains(toLocal.apply(screenPoint))) out.push_back(&widget.sceneObject());
    });
}

void UiEventSystem::routeFrame() {
    // Frames count from 1, so the first frame is never taken for one already routed.
    const uint64_t frame = engine_.frameCount();
    if (routedFrame_ == frame) return;
    routedFrame_ = frame;
    // The snapshot stays as it is for the whole frame, whatever a button's action does.
    const Input& input = engine_.input();
    for (int i = 0; i < input.touchCountNow(); ++i) route(input.touchNow(i));
}

} // namespace jp
