#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Ref.h"

namespace jp {

class Button;
class SceneObject;

// Keyboard and gamepad focus over the buttons of one screen, for a player without a
// pointer. One button has the focus and shows its highlight (an object below it, active
// only while it has the focus and the screen's focus is shown); the arrow keys (the
// d-pad too) move the focus along the navigation order, skipping buttons that are hidden,
// parked far out of view or not interactable, and a press clicks the focused button as a
// finger would. Not a
// behaviour: the screen's key handler owns it and calls it from its own hooks.
class ButtonFocus {
public:
    // Adds a button at the end of the navigation order; the first one added is the
    // screen's main button, which takes the focus on reset().
    void add(Button& button, SceneObject& highlight);
    // Puts a button in at `position` of the navigation order (at most the number added),
    // for a button made after the rest; the focus stays on the button it was on.
    void insert(size_t position, Button& button, SceneObject& highlight);

    // The focus on the main button again, highlighted when `visible`.
    void reset(bool visible);
    // The focus on `button` (one added before), highlighted when `visible`; a button not
    // added leaves the focus where it was.
    void focusOn(const Button& button, bool visible);
    // Hides the highlight (the screen went away).
    void hide();
    // Reads this frame's arrow keys: Left and Up move back, Right and Down forward,
    // wrapping round. Without `sideways` only Up and Down move it (the screen has its own
    // use for Left and Right). True when the focus moved.
    bool navigate(bool sideways = true);
    // When the focused button cannot be pressed now (hidden, not interactable), the focus
    // goes to the first one in the order that can; true when it moved. For screens whose
    // buttons come and go (a locked cat has price buttons instead of Choose).
    bool settle();
    // Clicks the focused button when it is shown and interactable; false otherwise.
    bool pressFocused();

    // How many buttons were added.
    size_t size() const { return entries_.size(); }
    // The focused button, or nullptr without buttons. Transient: do not store.
    Button* focused() const;

private:
    struct Entry {
        Ref<Button> button;
        Ref<SceneObject> highlight;
    };

    void move(int step);
    void showHighlight();

    std::vector<Entry> entries_;
    size_t focused_ = 0;
    bool visible_ = false;
};

} // namespace jp
