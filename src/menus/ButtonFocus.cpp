/*
 * Keeps an index, focused_, into a list of button and highlight pairs; showHighlight() derives
 * every highlight from that index and visible_. The focused button may become unpressable between
 * calls, and the index stays on it until settle() or move() finds another. Entries are added and
 * never removed here, so focused_ stays in range once there is one, and the methods that read the
 * focused entry check for an empty list first.
 */
#include "menus/ButtonFocus.h"

#include <algorithm>
#include <cstddef>

#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// Not parked far out of view (an offer bar not chosen waits thousands of screens away).
// A screen sliding in stays within a screen's size of the edges, so its buttons count.
bool inView(const Button& b) {
    const RectTransform* rect = b.sceneObject().getComponent<RectTransform>();
    // Without a rectangle there is no position to judge by, so the button is not ruled out.
    if (!rect) return true;
    const Vector2 centre = rect->screenRect().centre();
    const Engine& engine = b.sceneObject().scene().engine();
    const float w = static_cast<float>(engine.screenWidth());
    const float h = static_cast<float>(engine.screenHeight());
    // On a screen 1000 wide a centre from -1000 to 2000 counts: a button one screen to the side is
    // in view, one at 5000 is not.
    return centre.x >= -w && centre.x <= 2.0f * w && centre.y >= -h && centre.y <= 2.0f * h;
}

bool pressable(const Ref<Button>& button) {
    const Button* b = button.get();
    return b && b->isActiveAndEnabled() && b->interactable();
}

} // namespace

void ButtonFocus::add(Button& button, SceneObject& highlight) {
    entries_.push_back({Ref<Button>(button), Ref<SceneObject>(highlight)});
    highlight.setActive(false);
}

void ButtonFocus::insert(size_t position, Button& button, SceneObject& highlight) {
    position = std::min(position, entries_.size());
    // The index has to follow its button: with the focus on 1, an insert at 1 pushes that button
    // to 2, so focused_ becomes 2. In an empty list it stays 0, the new button's place.
    if (position <= focused_ && !entries_.empty()) ++focused_;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position),
                    Entry{Ref<Button>(button), Ref<SceneObject>(highlight)});
    highlight.setActive(false);
}

void ButtonFocus::reset(bool visible) {
    focused_ = 0;
    visible_ = visible;
    showHighlight();
}

void ButtonFocus::focusOn(const Button& button, bool visible) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].button.get() == &button) focused_ = i;
    }
    visible_ = visible;
    showHighlight();
}

void ButtonFocus::hide() {
    visible_ = false;
    showHighlight();
}

bool ButtonFocus::navigate(bool sideways) {
    const size_t before = focused_;
    // Left and Up pressed in the same frame make one step back, not two.
    if ((sideways && Input::getKeyDown(Key::Left)) || Input::getKeyDown(Key::Up)) move(-1);
    if ((sideways && Input::getKeyDown(Key::Right)) || Input::getKeyDown(Key::Down)) move(1);
    return focused_ != before;
}

bool ButtonFocus::settle() {
    if (entries_.empty() || pressable(entries_[focused_].button)) return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!pressable(entries_[i].button)) continue;
        focused_ = i;
        showHighlight();
        return true;
    }
    return false;
}

bool ButtonFocus::pressFocused() {
    if (entries_.empty() || !pressable(entries_[focused_].button)) return false;
    entries_[focused_].button->onClick().invoke();
    return true;
}

Button* ButtonFocus::focused() const { return entries_.empty() ? nullptr : entries_[focused_].button.get(); }

void ButtonFocus::move(int step) {
    const int count = static_cast<int>(entries_.size());
    // Once round at most: with nothing else pressable the focus stays where it is.
    for (int tried = 1; tried < count; ++tried) {
        // In C++ the remainder of a negative number is negative, hence the second modulo: from 0
        // of 4 entries with step -1, -1 % 4 is -1, plus 4 is 3, the last entry.
        const int next = ((static_cast<int>(focused_) + step * tried) % count + count) % count;
        const Ref<Button>& candidate = entries_[static_cast<size_t>(next)].button;
        if (pressable(candidate) && inView(*candidate)) {
            focused_ = static_cast<size_t>(next);
            break;
        }
    }
    showHighlight();
}

void ButtonFocus::showHighlight() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (SceneObject* highlight = entries_[i].highlight.get()) highlight->setActive(visible_ && i == focused_);
    }
}

} // namespace jp
