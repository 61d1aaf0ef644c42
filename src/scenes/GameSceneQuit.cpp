/*
 * Builds a hidden yes-or-no dialog for a QuitQuestion that already exists, and wires its two
 * buttons to it. Yes calls confirm() and No calls cancel(). The component receives the screen
 * object, to show and hide the dialog by, and the focus order, which runs from left to right.
 */
#include "scenes/GameSceneBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/scene/SceneObject.h"
#include "menus/QuitQuestion.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// Over the title and the settings.
constexpr int questionOrder = 95;
constexpr Colour dim{0.07f, 0.08f, 0.16f, 0.62f};

// Places one answer above the panel's foot, x pixels from its middle line. At -200 and 200 the
// centres are 400 apart, so buttons 380 wide keep a gap of 20.
Button& answer(SceneObject& panel, const char* name, float x, const char* face, const char* label) {
    SceneObject& object = SceneWidgets::child(panel, name, {0.5f, 0.0f}, {x, 50.0f}, {380.0f, 170.0f});
    Button& button = SceneWidgets::button(object, face, label, 80, Colour::white());
    SceneWidgets::pressFeedback(button);
    return button;
}

} // namespace

void GameSceneBuilder::quitQuestion(QuitQuestion& question) {
    SceneObject& screen = SceneObject::create("Quit Question");
    screen.addComponent<Canvas>().setSortingOrder(questionOrder);
    // The dimming catches every press that the question's buttons do not take.
    SceneObject& shade = SceneObject::create("Quit Backdrop", &screen);
    SceneWidgets::fill(shade);
    shade.addComponent<Image>().setColour(dim);

    SceneObject& panel = SceneWidgets::child(screen, "Quit Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 480.0f});
    SceneWidgets::picture(panel, "ui/panel@1x");
    SceneObject& heading = SceneWidgets::child(panel, "Quit Text", {0.5f, 1.0f}, {0.0f, -50.0f}, {820.0f, 120.0f});
    SceneWidgets::words(heading, "Quit Jetpurr?", 84, Colour::white());
    Button& yes = answer(panel, "Quit Yes Button", -200.0f, "ui/button_orange@1x", "Yes");
    Button& no = answer(panel, "Quit No Button", 200.0f, "ui/button_blue@1x", "No");

    // The handlers hold a Ref and test it on each press, so a press after the component is gone
    // does nothing.
    const Ref<QuitQuestion> self(question);
    yes.onClick().add([self] {
        if (self) self->confirm();
    });
    no.onClick().add([self] {
        if (self) self->cancel();
    });
    question.question = screen;
    question.focus.add(yes, SceneWidgets::focusRing(yes));
    question.focus.add(no, SceneWidgets::focusRing(no));
    screen.setActive(false);
}

} // namespace jp
