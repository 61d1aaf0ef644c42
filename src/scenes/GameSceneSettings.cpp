/*
 * Builds the settings screen, its reset question and, later on, the About button and the language
 * row, and connects them to one SettingsScreen. settingsScreen makes the root, the panel and the
 * fixed rows, and stores settingsLanguage and settingsAbout as functions for the component to
 * call. Those two find the panel by its name and insert their buttons into the focus order already
 * built, so they depend on that name and on the order's positions. They attach their own click
 * handlers; the buttons made by settingsScreen get none here and are returned to the caller
 * instead.
 */
#include "scenes/GameSceneBuilder.h"

#include <string>

#include "audio/soundButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/DeleteProfile.h"
#include "menus/AboutScreen.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "menus/SettingsScreen.h"

namespace jp {

namespace {

// Over the main UI and the HUD, under the pause screen (they never show together).
constexpr int settingsOrder = 90;
constexpr Colour dim{0.07f, 0.08f, 0.16f, 0.62f};
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
constexpr float beyondEveryEdge = 4000.0f;

constexpr float panelWidth = 960.0f;
// Rows hang from the panel's top edge: row n is placed at -290 - 150 * n, so the language row,
// number 5, is at -1040. The step equals the height rowAt gives a line, so neighbouring rows touch
// without overlapping.
constexpr float firstRowY = -290.0f;
constexpr float rowStep = 150.0f;
// Taken off both sides of the panel, which leaves a row 960 - 2 * 60 = 840 pixels wide; the label
// widths below are measured against that.
constexpr float margin = 60.0f;
constexpr float roundSide = 130.0f;
constexpr float barWidth = 250.0f;
// What each kind of control leaves its row's label, a gap to it included.
constexpr float besideRound = 680.0f;
// A level control spans 130 + 14 + 250 + 14 + 130 = 538 of the 840 pixels, leaving 302: the
// label's 280 and a gap of 22.
constexpr float besideLevel = 280.0f;
constexpr float besideSwitch = 560.0f;
// The language row, under reduced motion: its button names the language in it, the
// longest ("PortuguÃªs (Brasil)") included.
constexpr int languageRow = 5;
constexpr float languageButtonWidth = 470.0f;
// 840 - 470 - 350 leaves 20 between the label and the button; widening the button means narrowing
// this by the same amount.
constexpr float besideLanguage = 350.0f;
// The focus order holds two level buttons a row for the music and the effects.
constexpr int languageFocusOffset = 2;
constexpr float bottomButtonX = 200.0f;
constexpr Vector2 bottomButtonSize{380.0f, 160.0f};

// The label takes what the row's control leaves on the left, `labelWidth` wide.
SceneObject& rowAt(SceneObject& panel, const std::string& name, int row, const char* label, float labelWidth) {
    SceneObject& line = SceneWidgets::child(panel, name + " Row", {0.5f, 1.0f},
                                            {0.0f, firstRowY - rowStep * static_cast<float>(row)},
                                            {panelWidth - 2.0f * margin, 150.0f});
    SceneObject& text = SceneWidgets::child(line, name + " Label", {0.0f, 0.5f}, {0.0f, 0.0f}, {labelWidth, 130.0f});
    text.getComponent<RectTransform>()->setPivot({0.0f, 0.5f});
    SceneWidgets::words(text, label, 58, Colour::white(), true, HorizontalAlign::Left);
    return line;
}

// A round icon button pinned `fromRight` pixels from the right of its row.
Button& roundButton(SceneObject& line, const std::string& name, float fromRight, const char* iconPath) {
    SceneObject& object =
        SceneWidgets::child(line, name, {1.0f, 0.5f}, {-fromRight, 0.0f}, {roundSide, roundSide});
    object.getComponent<RectTransform>()->setPivot({1.0f, 0.5f});
    SceneWidgets::picture(object, "ui/button_round@1x");
    Button& button = object.addComponent<Button>();
    // settingsScreen finds the sound button's picture by this name in order to hand it to the
    // soundButton.
    SceneObject& icon = SceneObject::create("Icon", &object);
    SceneWidgets::fill(icon).setSizeDelta({-56.0f, -56.0f});
    SceneWidgets::picture(icon, iconPath);
    SceneWidgets::pressFeedback(button);
    return button;
}

// References to widgets that belong to their scene objects; the struct just carries them from
// levelControl to settingsScreen.
struct Level {
    Button& down;
    Button& up;
    Text& value;
    Image& bar;
};

// [-] a gold bar with the per cent on it [+], right-aligned in the row.
Level levelControl(SceneObject& line, const std::string& name) {
    // The parts are placed from the right edge leftwards: plus covers 0 to 130, the track 144 to
    // 394, minus 408 to 538. A new barWidth or roundSide shifts the parts further left by itself,
    // but besideLevel has to be adjusted by hand.
    Button& up = roundButton(line, name + " Up Button", 0.0f, "ui/icon_plus@1x");
    SceneObject& track = SceneWidgets::child(line, name + " Level", {1.0f, 0.5f},
                                             {-(roundSide + 14.0f), 0.0f}, {barWidth, 64.0f});
    track.getComponent<RectTransform>()->setPivot({1.0f, 0.5f});
    SceneWidgets::picture(track, "ui/slider_track@1x");
    SceneObject& fillObject = SceneObject::create(name + " Bar", &track);
    SceneWidgets::fill(fillObject);
    Image& bar = SceneWidgets::picture(fillObject, "ui/slider_fill@1x");
    bar.setFillMethod(FillMethod::Horizontal);
    bar.setFillOrigin(FillOrigin::Left);
    SceneObject& valueObject = SceneObject::create(name + " Value", &track);
    SceneWidgets::fill(valueObject).setAnchoredPosition({0.0f, 2.0f});
    Text& value = SceneWidgets::words(valueObject, "100%", 44, Colour::fromBytes(0x2b, 0x2d, 0x42));
    Button& down = roundButton(line, name + " Down Button", roundSide + 28.0f + barWidth, "ui/icon_minus@1x");
    return {down, up, value, bar};
}

// An On / Off switch: a blue button whose label tells the state.
Button& switchButton(SceneObject& line, const std::string& name, Text*& state) {
    SceneObject& object = SceneWidgets::child(line, name, {1.0f, 0.5f}, {0.0f, 0.0f}, {260.0f, 130.0f});
    object.getComponent<RectTransform>()->setPivot({1.0f, 0.5f});
    Button& button = SceneWidgets::button(object, "ui/button_blue@1x", "Off", 64, Colour::white());
    // Handed out through the reference parameter, so the caller gets the text that tells the state
    // as well as the button. Expects button() to have named its text object "Label".
    state = object.findChild("Label")->getComponent<Text>();
    SceneWidgets::pressFeedback(button);
    return button;
}

SceneObject& backdrop(SceneObject& parent, const char* name) {
    SceneObject& object = SceneObject::create(name, &parent);
    SceneWidgets::fill(object).setSizeDelta({beyondEveryEdge, beyondEveryEdge});
    object.addComponent<Image>().setColour(dim);
    return object;
}

// Toggling `object` shows or hides the whole question, its backdrop included.
struct Confirmation {
    SceneObject& object;
    Button& reset;
    Button& cancel;
};

// The question before the wipe names everything that goes and what stays.
Confirmation confirmationPanel(SceneObject& screen) {
    SceneObject& object = SceneObject::create("Reset Confirmation", &screen);
    SceneWidgets::fill(object);
    backdrop(object, "Reset Backdrop");
    SceneObject& panel =
        SceneWidgets::child(object, "Reset Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 980.0f});
    SceneWidgets::picture(panel, "ui/panel@1x");
    SceneObject& heading = SceneWidgets::child(panel, "Reset Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {820.0f, 150.0f});
    SceneWidgets::words(heading, "Reset progress?", 84, Colour::white());
    SceneObject& body = SceneWidgets::child(panel, "Reset Warning", {0.5f, 1.0f}, {0.0f, -200.0f}, {840.0f, 360.0f});
    // Must be kept in step with what DeleteProfile erases, as the player decides on the strength
    // of these lines.
    SceneWidgets::words(body,
                        "This wipes for good:\n"
                        "your coins, gems and inf,\n"
                        "the cats you bought and their lives,\n"
                        "your high score and the tutorial.\n"
                        "Your settings stay.",
                        46, cream, false);
    SceneObject& resetObject =
        SceneWidgets::child(panel, "Confirm Reset Button", {0.5f, 0.0f}, {0.0f, 230.0f}, {640.0f, 170.0f});
    Button& reset = SceneWidgets::button(resetObject, "ui/button_orange@1x", "Reset", 76, Colour::white());
    SceneObject& cancelObject =
        SceneWidgets::child(panel, "Cancel Reset Button", {0.5f, 0.0f}, {0.0f, 50.0f}, {640.0f, 170.0f});
    Button& cancel = SceneWidgets::button(cancelObject, "ui/button_blue@1x", "Keep my progress", 52, Colour::white());
    SceneWidgets::pressFeedback(reset);
    SceneWidgets::pressFeedback(cancel);
    // Inactive in its own right, so activating the settings screen does not bring the question up
    // with it.
    object.setActive(false);
    return {object, reset, cancel};
}

} // namespace

// Adds the About button and page to a finished settings screen. Each call adds another button,
// focus entry and page, so it must run once per screen, and after settingsScreen has put Done at
// the end of the focus order: the insertion at size() - 1 counts on that.
void GameSceneBuilder::settingsAbout(SettingsScreen& settings) {
    SceneObject* panel = settings.screen ? settings.screen->findChild("Settings Panel") : nullptr;
    if (!panel) return;
    SceneObject& aboutObject = SceneWidgets::child(*panel, "Settings About Button", {0.5f, 0.0f},
                                                   {-bottomButtonX, 50.0f}, bottomButtonSize);
    Button& about = SceneWidgets::button(aboutObject, "ui/button_blue@1x", "About", 68, Colour::white());
    SceneWidgets::pressFeedback(about);
    const Ref<SettingsScreen> self(settings);
    about.onClick().add([self] {
        if (self) self->openAbout();
    });
    // Before Done, as it stands on the screen: Done stays the last of the order.
    settings.focus.insert(settings.focus.size() - 1, about, SceneWidgets::focusRing(about));
    // A root object of its own, not a child of the settings. Its widgets are not built here: the
    // page receives the function that builds them.
    AboutScreen& page = SceneObject::create("About").addComponent<AboutScreen>();
    page.makeWidgets = GameSceneBuilder::aboutScreen;
    settings.about = page;
}

// Adds the language row once the screen stands; as with settingsAbout, each call adds another. The
// focus index is 5 + 2 = 7: sound takes 0, the four level buttons 1 to 4, fullscreen 5 and reduced
// motion 6. About goes in further back, so the two functions may run in either order.
void GameSceneBuilder::settingsLanguage(SettingsScreen& settings) {
    SceneObject* panel = settings.screen ? settings.screen->findChild("Settings Panel") : nullptr;
    if (!panel) return;
    SceneObject& line = rowAt(*panel, "Language", languageRow, "Language", besideLanguage);
    SceneObject& object =
        SceneWidgets::child(line, "Language Button", {1.0f, 0.5f}, {0.0f, 0.0f}, {languageButtonWidth, 130.0f});
    object.getComponent<RectTransform>()->setPivot({1.0f, 0.5f});
    Button& button = SceneWidgets::button(object, "ui/button_blue@1x", "", 44, Colour::white());
    SceneWidgets::pressFeedback(button);
    const Ref<SettingsScreen> self(settings);
    button.onClick().add([self] {
        if (self) self->nextLanguage();
    });
    // Under reduced motion, as it stands on the screen.
    settings.focus.insert(languageRow + languageFocusOffset, button, SceneWidgets::focusRing(button));
    settings.languageState = *object.findChild("Label")->getComponent<Text>();
}

GameSceneBuilder::Settings GameSceneBuilder::settingsScreen(const GameServices& services) {
    SceneObject& root = SceneObject::create("Settings");
    SettingsScreen& settings = root.addComponent<SettingsScreen>();
    // Addresses taken from services are kept here and below, so the profile, the roster and the
    // translations have to outlive the settings objects.
    settings.profile = &services.profile;
    settings.makeLanguage = GameSceneBuilder::settingsLanguage;
    settings.makeAbout = GameSceneBuilder::settingsAbout;
    settings.translations = &services.translations;
    DeleteProfile& wiper = root.addComponent<DeleteProfile>();
    wiper.profile = &services.profile;
    wiper.roster = &services.roster;
    settings.profileWiper = wiper;
    SceneObject& screen = SceneObject::create("Settings Screen", &root);
    screen.addComponent<Canvas>().setSortingOrder(settingsOrder);
    // The dimming catches every press that no button of the screen takes.
    backdrop(screen, "Settings Backdrop");

    // settingsAbout and settingsLanguage look for this exact name under the screen and add nothing
    // if they do not find it.
    SceneObject& panel =
        SceneWidgets::child(screen, "Settings Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {panelWidth, 1560.0f});
    SceneWidgets::picture(panel, "ui/panel_tall@1x");
    SceneObject& heading =
        SceneWidgets::child(panel, "Settings Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {820.0f, 170.0f});
    SceneWidgets::words(heading, "Settings", 120, Colour::white());

    SceneObject& soundRow = rowAt(panel, "Sound", 0, "Sound", besideRound);
    Button& sound = roundButton(soundRow, "Settings Sound Button", 0.0f, "ui/sound_on@1x");
    soundButton& soundSwitch = sound.sceneObject().addComponent<soundButton>();
    soundSwitch.profile = &services.profile;
    soundSwitch.soundButtonImage = sound.sceneObject().findChild("Icon")->getComponent<Image>();
    soundSwitch.soundOn = SceneWidgets::sprite("ui/sound_on@1x");
    soundSwitch.soundOff = SceneWidgets::sprite("ui/sound_off@1x");

    const Level music = levelControl(rowAt(panel, "Music", 1, "Music", besideLevel), "Music");
    const Level effects = levelControl(rowAt(panel, "Effects", 2, "Effects", besideLevel), "Effects");
    // Filled in by switchButton below and dereferenced when the settings are wired, so the switch
    // must be made first.
    Text* fullscreenState = nullptr;
    Button& fullscreen = switchButton(rowAt(panel, "Fullscreen", 3, "Fullscreen", besideSwitch), "Fullscreen Button", fullscreenState);
    Text* motionState = nullptr;
    Button& motion =
        switchButton(rowAt(panel, "Reduced Motion", 4, "Reduced motion", besideSwitch), "Reduced Motion Button", motionState);

    SceneObject& resetObject =
        SceneWidgets::child(panel, "Reset Progress Button", {0.5f, 0.0f}, {0.0f, 225.0f}, {640.0f, 160.0f});
    Button& reset = SceneWidgets::button(resetObject, "ui/button_orange@1x", "Reset progress", 64, Colour::white());
    // Done on the right, About (made when the settings first open) on the left.
    SceneObject& closeObject = SceneWidgets::child(panel, "Settings Done Button", {0.5f, 0.0f},
                                                   {bottomButtonX, 50.0f}, bottomButtonSize);
    Button& close = SceneWidgets::button(closeObject, "ui/button@1x", "Done", 76, Colour::white());

    SceneWidgets::pressFeedback(reset);
    SceneWidgets::pressFeedback(close);
    const Confirmation confirm = confirmationPanel(screen);

    settings.screen = screen;
    settings.confirmation = confirm.object;
    settings.resetButton = reset;
    settings.soundSwitch = soundSwitch;
    settings.musicLevel = music.value;
    settings.musicBar = music.bar;
    settings.effectsLevel = effects.value;
    settings.effectsBar = effects.bar;
    settings.fullscreenState = *fullscreenState;
    settings.reducedMotionState = *motionState;
    // The faces are handed over together with the two sprites below, one for each state; the blue
    // one is what switchButton starts with, matching its "Off" label.
    settings.fullscreenFace = *fullscreen.sceneObject().getComponent<Image>();
    settings.reducedMotionFace = *motion.sceneObject().getComponent<Image>();
    // On is the game's green, off the quieter blue.
    settings.switchOn = SceneWidgets::sprite("ui/button@1x");
    settings.switchOff = SceneWidgets::sprite("ui/button_blue@1x");
    // Top to bottom, as the screen reads.
    for (Button* button : {&sound, &music.down, &music.up, &effects.down, &effects.up, &fullscreen, &motion}) {
        // The second argument is true for the five buttons made by roundButton and false for the
        // two wide switches.
        settings.focus.add(*button, SceneWidgets::focusRing(*button, button == &sound || button == &music.down ||
                                                                         button == &music.up || button == &effects.down ||
                                                                         button == &effects.up));
    }
    settings.focus.add(reset, SceneWidgets::focusRing(reset));
    // Done has to be added last, because settingsAbout inserts just before the final entry.
    settings.focus.add(close, SceneWidgets::focusRing(close));
    // A separate order for the question. Keeping the progress comes first in it, although Reset
    // stands higher on the panel.
    settings.confirmationFocus.add(confirm.cancel, SceneWidgets::focusRing(confirm.cancel));
    settings.confirmationFocus.add(confirm.reset, SceneWidgets::focusRing(confirm.reset));
    screen.setActive(false);
    // Filled by position: several neighbours are plain Buttons, so swapping, say, music.down and
    // music.up would still compile and quietly exchange the two. Language and About are absent, as
    // they handle their own clicks.
    return {settings,  soundSwitch, sound,  music.down, music.up,       effects.down, effects.up,
            fullscreen, motion,     reset,  close,      confirm.reset, confirm.cancel};
}

} // namespace jp
