#include "platform/UiEventSystem.h"

#include <array>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/UiWidgetWalk.h"

namespace jp {

namespace {

// Whether a touch on this object stops here (and goes to its button, if any).
bool catchesTouches(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* button = dynamic_cast<const Button*>(component.get())) {
            if (button->isActiveAndEnabled() && button->interactable()) return true;
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->isActiveAndEnabled() && image->raycastTarget()) return true;
        }
    }
    return false;
}

// The nearest active button on the caught object or above it, up to its canvas; a
// non-interactable one swallows the press.
Button* receiverOf(SceneObject& caught) {
    for (SceneObject* o = &caught; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button && button->isActiveAndEnabled()) return button->interactable() ? button : nullptr;
        }
        if (o->getComponent<Canvas>()) break;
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
    Finger* finger = findFinger(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // A finger seen down again without its end (no canvas ran that frame): close
        // the old press without a click.
        if (finger) release(*finger, nullptr);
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
    Button* under = buttonAt(touch.position);
    moveHover(*finger, under);
    if (touch.phase == TouchPhase::Ended) release(*finger, under);
}

Button* UiEventSystem::buttonAt(Vector2 screenPoint) {
    const int width = engine_.screenWidth();
    const int height = engine_.screenHeight();
    Canvas::collectInDrawOrder(engine_.scene(), canvases_);
    SceneObject* topmost = nullptr;
    for (Canvas* canvas : canvases_) {
        UiWidgetWalk::walk(*canvas, width, height, [&](SceneObject& object, const UiRect& rect, const UiAffine& toScreen) {
            if (!catchesTouches(object)) return;
            UiAffine toLocal;
            if (toScreen.inverse(toLocal) && rect.contains(toLocal.apply(screenPoint))) topmost = &object;
        });
    }
    return topmost ? receiverOf(*topmost) : nullptr;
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
