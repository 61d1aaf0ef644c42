/*
 * Opens and closes a question whose visible state is the question object's own active flag. ask()
 * and cancel() note the frame they ran in, and those numbers keep one key press from counting
 * twice.
 */
#include "menus/QuitQuestion.h"

#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

bool QuitQuestion::isOpen() const { return question && question->activeSelf(); }

bool QuitQuestion::holdsKeys() const { return isOpen() || closedInFrame_ == Time::frameCount(); }

void QuitQuestion::update() {
    // The Esc that asked is not also the answer.
    if (!isOpen() || askedInFrame_ == Time::frameCount()) return;
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadEast)) {
        cancel();
        return;
    }
    focus.navigate();
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) focus.pressFocused();
}

void QuitQuestion::ask() {
    // Runs until a question exists; without makeWidgets, or if it makes none, ask() does nothing
    // more.
    if (!question && makeWidgets) makeWidgets(*this);
    // Asking again while it is up leaves the focus where the player moved it.
    if (!question || isOpen()) return;
    question->setActive(true);
    focus.reset(true);
    askedInFrame_ = Time::frameCount();
}

void QuitQuestion::confirm() {
    if (!isOpen()) return;
    Log::info("Quit confirmed on the title");
    if (quit) quit();
}

void QuitQuestion::cancel() {
    if (!isOpen()) return;
    focus.hide();
    question->setActive(false);
    closedInFrame_ = Time::frameCount();
}

} // namespace jp
