#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class SceneObject;

// "Quit Jetpurr?" before Esc on the title closes the game, so that a key pressed once
// too often loses no session. Yes (where the focus starts; Enter or the pad's south
// button) quits, No (Esc or the pad's east button) closes the question. While it is up
// it takes the keys, the arrows (d-pad) move its focus, and its shade covers the title.
// The window's close button does not ask: closing a window is meant. Its widgets are
// made when it is first asked: a session that never asks has none of them, so the
// objects of its games are the ones they always were.
class QuitQuestion : public Behaviour {
public:
    // The question (hidden while closed) and its buttons, Yes first: made by the first
    // ask() through makeWidgets.
    Ref<SceneObject> question;
    ButtonFocus focus;
    // Makes the question and its buttons into this one; set by the scene's builder,
    // which owns the layout.
    std::function<void(QuitQuestion&)> makeWidgets;
    // Runs (inside a frame) on Yes; may be empty.
    std::function<void()> quit;

    void update() override;

    // Whether the question answers the keys in this frame: up, or opened or closed by a
    // key in it (so that the same key does not reach the title's buttons too).
    bool holdsKeys() const;
    bool isOpen() const;

    // Button actions and the title's Esc.
    void ask();
    void confirm();
    void cancel();

private:
    uint64_t askedInFrame_ = 0;
    uint64_t closedInFrame_ = 0;
};

} // namespace jp
