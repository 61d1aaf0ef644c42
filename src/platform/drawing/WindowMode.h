#pragma once

namespace jp {

// The desktop window's fullscreen switch as the game sees it (the settings screen uses
// the same switch as F11). One is current per process: the app sets its window's; until
// then, and in headless runs, a stand-in of the current engine keeps whatever state it
// is given, as a window would, so the game behaves alike with and without one.
class WindowMode {
public:
    WindowMode() = default;
    WindowMode(const WindowMode&) = delete;
    WindowMode& operator=(const WindowMode&) = delete;
    // A current window mode being destroyed hands over to the stand-in.
    virtual ~WindowMode();

    virtual bool fullscreen() const = 0;
    // Desktop fullscreen (letterboxed) or the window as it was before.
    virtual void setFullscreen(bool fullscreen) = 0;

    static WindowMode& current();
    // Not owned; it must outlive its use. nullptr goes back to the stand-in.
    static void setCurrent(WindowMode* mode);
};

} // namespace jp
