#include "platform/UiEventSystem.h"

#include <array>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/UiWidgetWalk.h"

namespace jp {

namespace {

// Fingers beyond this many at once get no button events; phones report ten at most.
constexpr size_t trackedFingers = 10;

struct Finger {
    bool used = false;
    int id = 0;
    Ref<Button> pressed;
    Ref<Button> hovered;
};

std::array<Finger, trackedFingers> fingers;
Ref<Canvas> lastRunner;
uint64_t lastFrame = 0;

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

Finger* findFinger(int id) {
    for (Finger& f : fingers) {
        if (f.used && f.id == id) return &f;
    }
    return nullptr;
}

Finger* freeFinger() {
    for (Finger& f : fingers) {
        if (!f.used) return &f;
    }
    return nullptr;
}

// Ends what a finger opened: up to its pressed button, exit to its hovered one.
void release(Finger& finger, Button* under) {
    Button* pressed = finger.pressed.get();
    if (canClose(pressed)) pressed->onPointerUp().invoke();
    pressed = finger.pressed.get();
    if (pressed && pressed == under && canOpen(pressed)) pressed->onClick().invoke();
    Button* hovered = finger.hovered.get();
    if (canClose(hovered)) hovered->onPointerExit().invoke();
    finger = {};
}

void moveHover(Finger& finger, Button* under) {
    Button* old = finger.hovered.get();
    if (old == under) return;
    finger.hovered = under;
    if (canClose(old)) old->onPointerExit().invoke();
    if (canOpen(under)) under->onPointerEnter().invoke();
}

void route(const Touch& touch) {
    Finger* finger = findFinger(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // A finger seen down again without its end (no canvas ran that frame): close
        // the old press without a click.
        if (finger) release(*finger, nullptr);
        finger = freeFinger();
        if (!finger) return;
        Button* under = UiEventSystem::buttonAt(touch.position);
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
    Button* under = UiEventSystem::buttonAt(touch.position);
    moveHover(*finger, under);
    if (touch.phase == TouchPhase::Ended) release(*finger, under);
}

} // namespace

Button* UiEventSystem::buttonAt(Vector2 screenPoint) {
    static std::vector<Canvas*> canvases;
    const int width = Screen::width();
    const int height = Screen::height();
    Canvas::collectInDrawOrder(Engine::current().scene(), canvases);
    SceneObject* topmost = nullptr;
    for (Canvas* canvas : canvases) {
        UiWidgetWalk::walk(*canvas, width, height, [&](SceneObject& object, const UiRect& rect, const UiAffine& toScreen) {
            if (!catchesTouches(object)) return;
            UiAffine toLocal;
            if (toScreen.inverse(toLocal) && rect.contains(toLocal.apply(screenPoint))) topmost = &object;
        });
    }
    return topmost ? receiverOf(*topmost) : nullptr;
}

void UiEventSystem::routeFrame(Canvas& caller) {
    const uint64_t frame = Time::frameCount();
    // The runner's handle dies with its engine, so a new engine's first frame is never
    // mistaken for one already routed.
    if (lastRunner && lastFrame == frame) return;
    lastRunner = Ref<Canvas>(caller);
    lastFrame = frame;
    // The snapshot stays as it is for the whole frame, whatever a button's action does.
    for (int i = 0; i < Input::touchCount(); ++i) route(Input::getTouch(i));
}

} // namespace jp
