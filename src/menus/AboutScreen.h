#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class SceneObject;

// "About Jetpurr", opened from the settings: the version, the licences of the game and
// of the libraries it is built on, and the controls, in a list that scrolls (a finger
// drags it, Up and Down move it) when it is taller than the screen. Esc, the pad's east
// button or its Back button close it; Enter or the pad's south button press the focused
// button. While it is up it takes the keys. Its widgets are made when it is first
// opened: a session that never opens it has none of them, so the objects of its games
// are the ones they always were.
class AboutScreen : public Behaviour {
public:
    // The screen (hidden while closed) and its buttons: made by the first open()
    // through makeWidgets.
    Ref<SceneObject> screen;
    ButtonFocus focus;
    // Makes the screen and its buttons into this one; set by the scene's builder, which
    // owns the layout.
    std::function<void(AboutScreen&)> makeWidgets;

    void update() override;

    // Whether the screen answers the keys in this frame: open, or opened or closed by a
    // key in it (so that the same key does not reach the settings too).
    bool holdsKeys() const;
    bool isOpen() const;

    // Button actions.
    void open();
    void close();

private:
    uint64_t openedInFrame_ = 0;
    uint64_t closedInFrame_ = 0;
};

} // namespace jp
