#include "platform/drawing/WindowMode.h"

#include "platform/engine/Engine.h"

namespace jp {

namespace {

// No window: the state is only remembered, per engine, so that two runs in one process
// (tests) never see each other's.
class NoWindow final : public WindowMode {
public:
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }

private:
    bool fullscreen_ = false;
};

WindowMode* currentMode = nullptr;

} // namespace

WindowMode::~WindowMode() {
    if (currentMode == this) currentMode = nullptr;
}

WindowMode& WindowMode::current() { return currentMode ? *currentMode : Engine::current().owned<NoWindow>(); }

void WindowMode::setCurrent(WindowMode* mode) { currentMode = mode; }

} // namespace jp
