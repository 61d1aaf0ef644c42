#include "menus/AboutScreen.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

bool AboutScreen::isOpen() const { return screen && screen->activeSelf(); }

bool AboutScreen::holdsKeys() const {
    return isOpen() || closedInFrame_ == Time::frameCount() || openedInFrame_ == Time::frameCount();
}

void AboutScreen::update() {
    // The key that opened it is not also its first answer.
    if (!isOpen() || openedInFrame_ == Time::frameCount()) return;
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadEast)) {
        close();
        return;
    }
    // Up and Down are the list's: they scroll it.
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) focus.pressFocused();
}

void AboutScreen::open() {
    if (!screen && makeWidgets) makeWidgets(*this);
    if (!screen || isOpen()) return;
    screen->setActive(true);
    focus.reset(true);
    openedInFrame_ = Time::frameCount();
}

void AboutScreen::close() {
    if (!isOpen()) return;
    focus.hide();
    screen->setActive(false);
    closedInFrame_ = Time::frameCount();
}

} // namespace jp
