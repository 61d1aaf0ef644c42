/*
 * Builds the pause dialog and the resume countdown as two separate canvases under one root, then
 * hands their parts to a PauseScreen component on that root. The canvases are siblings, so the
 * number can show while the dialog is hidden. The dialog and the countdown's disc both start
 * inactive, while the root stays active. No click handler is attached here: the buttons go back to
 * the caller in the returned struct, next to the soundButton that shares the sound button's
 * object.
 */
#include "scenes/GameSceneBuilder.h"

#include "audio/soundButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "menus/PauseScreen.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// Over the main UI and the HUD: the frozen game shows dimmed beneath.
constexpr int pauseOrder = 100;
constexpr Colour dim{0.07f, 0.08f, 0.16f, 0.62f};
// Far beyond the reference rect, so that the dimming covers the widest game area too.
constexpr float beyondEveryEdge = 4000.0f;

// The resume countdown's number, large in the middle over the still game, on a dim disc
// that keeps it readable over any scenery; hidden until a resume.
SceneObject& resumeCountdown(SceneObject& root) {
    SceneObject& layer = SceneObject::create("Resume Countdown", &root);
    layer.addComponent<Canvas>().setSortingOrder(pauseOrder);
    SceneObject& disc = SceneWidgets::child(layer, "Resume Countdown Number", {0.5f, 0.5f}, {0.0f, 0.0f},
                                            {320.0f, 320.0f});
    SceneWidgets::picture(disc, "ui/button_round@1x", dim);
    SceneObject& digits = SceneWidgets::child(disc, "Resume Countdown Digits", {0.5f, 0.5f}, {0.0f, 0.0f},
                                              {320.0f, 280.0f});
    SceneWidgets::words(digits, "3", 240, Colour::white());
    // Switches off the disc and with it the digits, its child; the canvas above them stays active
    // with nothing to draw. Showing the countdown therefore means toggling this one object.
    disc.setActive(false);
    return disc;
}

} // namespace

GameSceneBuilder::Pause GameSceneBuilder::pauseScreen(PlayerProfileData& profile) {
    SceneObject& root = SceneObject::create("Pause");
    PauseScreen& pause = root.addComponent<PauseScreen>();
    SceneObject& screen = SceneObject::create("Pause Screen", &root);
    screen.addComponent<Canvas>().setSortingOrder(pauseOrder);

    // The dimming catches every press that no button of the screen takes.
    SceneObject& backdrop = SceneObject::create("Pause Backdrop", &screen);
    SceneWidgets::fill(backdrop).setSizeDelta({beyondEveryEdge, beyondEveryEdge});
    backdrop.addComponent<Image>().setColour(dim);

    SceneObject& panel = SceneWidgets::child(screen, "Pause Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 960.0f});
    SceneWidgets::picture(panel, "ui/panel@1x");
    SceneObject& heading = SceneWidgets::child(panel, "Pause Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {780.0f, 170.0f});
    SceneWidgets::words(heading, "Paused", 130, Colour::white());

    SceneObject& resumeObject =
        SceneWidgets::child(panel, "Resume Button", {0.5f, 0.0f}, {0.0f, 520.0f}, {640.0f, 200.0f});
    Button& resume = SceneWidgets::button(resumeObject, "ui/button@1x", "Resume", 80, Colour::white(), "ui/icon_play@1x");
    SceneObject& soundObject =
        SceneWidgets::child(panel, "Pause Sound Button", {0.5f, 0.0f}, {0.0f, 310.0f}, {520.0f, 160.0f});
    Button& sound = SceneWidgets::button(soundObject, "ui/button_blue@1x", "Sound", 72, Colour::white(), "ui/sound_on@1x");
    soundButton& soundSwitch = soundObject.addComponent<soundButton>();
    // The switch keeps the profile's address, so the profile has to outlive these objects.
    soundSwitch.profile = &profile;
    // Relies on button() having made a child called "Icon" for the icon path passed above; the
    // switch is given that image.
    soundSwitch.soundButtonImage = soundObject.findChild("Icon")->getComponent<Image>();
    soundSwitch.soundOn = SceneWidgets::sprite("ui/sound_on@1x");
    soundSwitch.soundOff = SceneWidgets::sprite("ui/sound_off@1x");
    // Same size as the sound button and 190 pixels lower, which leaves a gap of 30 between the
    // two: 310 - 120 - 160.
    SceneObject& titleObject =
        SceneWidgets::child(panel, "Pause Title Button", {0.5f, 0.0f}, {0.0f, 120.0f}, {520.0f, 160.0f});
    Button& backToTitle =
        SceneWidgets::button(titleObject, "ui/button_orange@1x", "Title", 72, Colour::white(), "ui/icon_home@1x");

    for (Button* button : {&resume, &sound, &backToTitle}) SceneWidgets::pressFeedback(*button);
    pause.screen = screen;
    SceneObject& countdown = resumeCountdown(root);
    pause.countdown = countdown;
    // Looked up by the name given in resumeCountdown, so the two strings must stay the same.
    pause.countdownNumber = countdown.findChild("Resume Countdown Digits")->getComponent<Text>();
    pause.soundSwitch = soundSwitch;
    // Focus order follows the panel from top to bottom: the buttons are placed 520, 310 and 120
    // pixels above its foot.
    pause.focus.add(resume, SceneWidgets::focusRing(resume));
    pause.focus.add(sound, SceneWidgets::focusRing(sound));
    pause.focus.add(backToTitle, SceneWidgets::focusRing(backToTitle));
    screen.setActive(false);
    return {pause, resume, sound, soundSwitch, backToTitle};
}

} // namespace jp
