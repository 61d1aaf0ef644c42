/*
 * Builds the canvases and sounds of the cat-selection scene and hands the manager references to
 * the widgets it works with. The main canvas holds the back and browse buttons and the information
 * box. The shop popover and the purchase question share one frame: a canvas with a shade, a panel
 * and an animator whose clips scale the panel and switch the shade on and off. The sounds are
 * three separate objects, for the ambience, the effects and the taps. The functions that take the
 * manager expect its profile to be set already.
 */
#include "scenes/CatSelectSceneBuilder.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "audio/oneshotAudio.h"
#include "audio/playCatSelectAmbience.h"
#include "audio/roundRobinAudio.h"
#include "catselect/CatSelectSceneManager.h"
#include "core/Hud.h"
#include "effects/backButtonBehaviour.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/SceneHud.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// The softer text colour, for the ability, the lives and the captions; names, titles and button
// labels are white.
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
// Dark blue at 60 percent opacity. The popover clips fade to and from this same colour, so a
// change here carries over to the animation.
constexpr Colour shade{0.05f, 0.07f, 0.16f, 0.6f};
constexpr Vector2 roundButton{150.0f, 150.0f};
// The stages' height on the canvas (world y 0.9 at 160 pixels a unit).
constexpr float stageHeight = 144.0f;
// The information box hangs from its top edge, so its dropped place (y = -200) is
// below the screen.
constexpr Vector2 infoBoxAt{0.0f, 700.0f};

// A round button with an icon only (back, browse).
Button& iconButton(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, const char* iconPath) {
    SceneObject& object = SceneWidgets::child(parent, name, anchor, position, roundButton);
    SceneWidgets::picture(object, "ui/button_round@1x");
    Button& button = object.addComponent<Button>();
    SceneObject& icon = SceneObject::create(std::string(name) + " Icon", &object);
    // The icon fills the button less 56 in each direction: 150 - 56 leaves a picture of 94 by 94,
    // with a margin of 28 on each side.
    SceneWidgets::fill(icon).setSizeDelta({-56.0f, -56.0f});
    SceneWidgets::picture(icon, iconPath);
    SceneWidgets::pressFeedback(button);
    return button;
}

// A button with a face, a label and an icon, for the choices in the information box and in both
// popovers. The label it gets is what labelOf looks up later.
Button& wideButton(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* face, const char* label, int fontSize, const char* icon) {
    SceneObject& object = SceneWidgets::child(parent, name, anchor, position, size);
    Button& button = SceneWidgets::button(object, face, label, fontSize, Colour::white(), icon);
    SceneWidgets::pressFeedback(button);
    return button;
}

// Neither lookup is checked, so this is for buttons made by wideButton. An iconButton has no label
// to find.
Text& labelOf(Button& button) { return *button.sceneObject().findChild("Label")->getComponent<Text>(); }

// The name, the ability with its power icon, then the choose button or the purchase
// panel in the same place.
CatSelectSceneBuilder::Ui infoBox(SceneObject& canvas, CatSelectSceneManager& manager, Button& back,
                                  backButtonBehaviour& backBehaviour, Button& prev, Button& next) {
    SceneObject& box = SceneWidgets::child(canvas, "Info Box", {0.5f, 0.0f}, infoBoxAt, {960.0f, 640.0f});
    // The box is anchored to the bottom of the screen but placed by its top edge. At y = 700 its
    // top is 700 above the screen's bottom and, being 640 high, its lower edge is at 60. At y =
    // -200 the whole box is out of sight.
    box.getComponent<RectTransform>()->setPivot({0.5f, 1.0f});
    SceneWidgets::picture(box, "ui/info_box@1x");

    SceneObject& name = SceneWidgets::child(box, "Cat Name", {0.5f, 1.0f}, {0.0f, -30.0f}, {880.0f, 130.0f});
    Text& nameText = SceneWidgets::words(name, "", 92, Colour::white());
    SceneObject& power = SceneWidgets::child(box, "Power Row", {0.5f, 1.0f}, {0.0f, -180.0f}, {860.0f, 120.0f});
    SceneObject& icon = SceneWidgets::child(power, "Power Icon", {0.0f, 0.5f}, {20.0f, 0.0f}, {110.0f, 110.0f});
    Image& iconImage = icon.addComponent<Image>();
    // The icon has no picture yet. Whatever shape it gets later keeps its proportions inside the
    // 110 by 110 square.
    iconImage.setPreserveAspect(true);
    // The text begins at 160, clear of the icon, which ends at 20 + 110 = 130. Its width of 700
    // reaches the end of the row: 160 + 700 = 860.
    SceneObject& powerText = SceneWidgets::child(power, "Power Text", {0.0f, 0.5f}, {160.0f, 0.0f}, {700.0f, 110.0f});
    Text& abilityText = SceneWidgets::words(powerText, "", 46, cream, true, HorizontalAlign::Left);

    SceneObject& lives = SceneWidgets::child(box, "Panel Lives", {0.5f, 0.0f}, {0.0f, 276.0f}, {860.0f, 64.0f});
    Text& livesText = SceneWidgets::words(lives, "", 46, cream, false);
    Button& choose = wideButton(box, "Choose Button", {0.5f, 0.0f}, {0.0f, 54.0f}, {620.0f, 200.0f}, "ui/button@1x",
                                "Choose", 84, "ui/icon_paw@1x");
    // The panel overlaps the choose button, so the manager gets both objects below and can switch
    // between them.
    SceneObject& panel = SceneWidgets::child(box, "Unlock Panel", {0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 230.0f});
    SceneObject& caption = SceneWidgets::child(panel, "Unlock Caption", {0.5f, 1.0f}, {0.0f, 10.0f}, {880.0f, 60.0f});
    SceneWidgets::words(caption, "Unlock with", 46, cream, false);
    Button& gems = wideButton(panel, "Gem Price Button", {0.0f, 0.0f}, {20.0f, 10.0f}, {410.0f, 170.0f},
                              "ui/button_blue@1x", "0", 80, "ui/icon_gem@1x");
    Button& inf = wideButton(panel, "Inf Price Button", {1.0f, 0.0f}, {-20.0f, 10.0f}, {410.0f, 170.0f},
                             "ui/button_orange@1x", "0", 80, "ui/icon_inf@1x");

    manager.infoBoxTransform = box;
    manager.catName = nameText;
    manager.catPowerIcon = iconImage;
    manager.catPowerText = abilityText;
    manager.catLives = livesText;
    manager.chooseButton = choose.sceneObject();
    manager.unlockInfoDisplay = panel;
    // The manager gets the label inside each price button, so a price can be written without
    // rebuilding the button or its icon.
    manager.gemCost = labelOf(gems);
    manager.infCost = labelOf(inf);
    manager.panelButtons = {choose, gems, inf};
    // The fields are filled by position and must follow the order of Ui. Swapping two buttons,
    // such as prev and next, would still compile and silently exchange what they do. The first
    // four come in as parameters just so that the whole Ui can be returned from here.
    return {back, backBehaviour, prev, next, choose, gems, inf};
}

// The scale-in or scale-out of a popover: `shadeName`, the shade filling the screen, with
// its panel `panelName`.
std::shared_ptr<AnimationClip> popoverClip(const std::string& name, const std::string& shadeName,
                                           const std::string& panelName, bool opening) {
    // The length equals the time of the clip's last key, 0.3 for opening and 0.2 for closing.
    // Change the keys and the length together.
    auto clip = std::make_shared<AnimationClip>(name, opening ? 0.3f : 0.2f);
    const Vector3 full{1.0f, 1.0f, 1.0f};
    // The z scale stays 1, as the panel shrinks in its own plane.
    const Vector3 none{0.0f, 0.0f, 1.0f};
    // The panel is a child of the shade, so its path runs through the shade's name. The paths
    // start below the canvas object, which carries the animator.
    const std::string panel = shadeName + "/" + panelName;
    if (opening) {
        // The shade must be switched on at time 0, because the closed state leaves it inactive and
        // the panel inside it with it. The panel grows past its size to 1.08 at 0.2 seconds and
        // settles at 1 by 0.3. The shade fades in over the first 0.2 seconds by its alpha alone,
        // from 0 to 0.6.
        clip->keyActive(shadeName, {{0.0f, true}})
            .keyScale(panel, {{0.0f, none}, {0.2f, {1.08f, 1.08f, 1.0f}}, {0.3f, full}})
            .keyColour(shadeName, {{0.0f, {shade.r, shade.g, shade.b, 0.0f}}, {0.2f, shade}});
    } else {
        // The shade stays active until the last key at 0.2 seconds. Switching it off sooner would
        // hide the panel before it has finished shrinking.
        clip->keyScale(panel, {{0.0f, full}, {0.2f, none}})
            .keyColour(shadeName, {{0.0f, shade}, {0.2f, {shade.r, shade.g, shade.b, 0.0f}}})
            .keyActive(shadeName, {{0.0f, true}, {0.2f, false}});
    }
    return clip;
}

// A popover's canvas with its shade (which catches every touch, so nothing under it can
// be pressed), its panel and its animator, closed; `prefix` names the states.
struct PopoverFrame {
    // The shade is the object that the clips switch on and off, so it being active tells that the
    // popover is up. The references point to objects in the scene; the frame owns nothing.
    SceneObject& shade;
    SceneObject& panel;
    Animator& animator;
};

PopoverFrame popoverFrame(const char* canvasName, const char* shadeName, const char* panelName,
                          const std::string& prefix, Vector2 panelSize) {
    SceneObject& object = SceneObject::create(canvasName);
    // Both popovers use this order, while the main canvas sets none of its own.
    object.addComponent<Canvas>().setSortingOrder(20);
    SceneObject& popover = SceneObject::create(shadeName, &object);
    SceneWidgets::fill(popover);
    popover.addComponent<Image>().setColour(shade);
    SceneObject& panel = SceneWidgets::child(popover, panelName, {0.5f, 0.5f}, {0.0f, 60.0f}, panelSize);
    SceneWidgets::picture(panel, "ui/panel@1x");

    // The animator sits on the canvas object and not on the shade. The clips switch the shade off,
    // and an animator on it would go inactive along with it and could not open the popover again.
    Animator& animator = object.addComponent<Animator>();
    // A clip of no length with a single key: entering this state hides the shade at once.
    auto closed = std::make_shared<AnimationClip>(prefix + "Closed", 0.0f);
    closed->keyActive(shadeName, {{0.0f, false}});
    animator.addState(prefix + "Closed", closed);
    // Each state has the same name as its clip, made from the prefix: "shopPopover" gives
    // "shopPopoverScaleIn" and "shopPopoverScaleOut". Code that plays a state by name depends on
    // both the prefix and these endings.
    animator.addState(prefix + "ScaleIn", popoverClip(prefix + "ScaleIn", shadeName, panelName, true));
    animator.addState(prefix + "ScaleOut", popoverClip(prefix + "ScaleOut", shadeName, panelName, false));
    return {popover, panel, animator};
}

} // namespace

CatSelectSceneBuilder::Ui CatSelectSceneBuilder::ui(CatSelectSceneManager& manager) {
    SceneObject& canvas = SceneObject::create("Cat Select UI");
    canvas.addComponent<Canvas>();

    Button& back = iconButton(canvas, "Back Button", {0.0f, 1.0f}, {40.0f, -180.0f}, "ui/icon_back@1x");
    // The back button carries its own click source, apart from the tap sounds, on the same object
    // as its behaviour.
    AudioSource& click = back.sceneObject().addComponent<AudioSource>();
    click.setClip(SceneWidgets::clip("sound/sfx/back_click"));
    click.setVolume(0.8f);
    backButtonBehaviour& backBehaviour = back.sceneObject().addComponent<backButtonBehaviour>();
    // Copied from the manager at this moment, so the profile must be set before ui is called;
    // CatSelectScene::build does so.
    backBehaviour.profile = manager.profile;

    SceneObject& title = SceneWidgets::child(canvas, "Title Text", {0.5f, 1.0f}, {0.0f, -190.0f}, {640.0f, 130.0f});
    SceneWidgets::words(title, "Your cats", 84, Colour::white());

    // The anchors are halfway up the screen, and stageHeight lifts both browse buttons from there
    // to the level of the stages.
    Button& prev = iconButton(canvas, "Prev Button", {0.0f, 0.5f}, {30.0f, stageHeight}, "ui/icon_arrow_left@1x");
    Button& next = iconButton(canvas, "Next Button", {1.0f, 0.5f}, {-30.0f, stageHeight}, "ui/icon_arrow_right@1x");
    manager.prevButton = prev;
    manager.nextButton = next;
    return infoBox(canvas, manager, back, backBehaviour, prev, next);
}

CatSelectSceneBuilder::Popover CatSelectSceneBuilder::popover(CatSelectSceneManager& manager) {
    const PopoverFrame frame =
        popoverFrame("Popover", "Shop Popover", "Popover Panel", "shopPopover", {900.0f, 760.0f});
    SceneObject& popover = frame.shade;
    SceneObject& panel = frame.panel;
    SceneObject& heading = SceneWidgets::child(panel, "Popover Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {820.0f, 150.0f});
    SceneWidgets::words(heading, "Not enough", 110, Colour::white());
    SceneObject& gem = SceneWidgets::child(panel, "Popover Gem", {0.5f, 1.0f}, {0.0f, -210.0f}, {170.0f, 170.0f});
    SceneWidgets::picture(gem, "ui/icon_gem@1x");
    // The gem and the inf take the same place in the panel. The manager gets each object by
    // itself, so it can show the one that the player is short of.
    SceneObject& inf = SceneWidgets::child(panel, "Popover Inf", {0.5f, 1.0f}, {0.0f, -210.0f}, {170.0f, 170.0f});
    SceneWidgets::picture(inf, "ui/icon_inf@1x");
    SceneObject& text = SceneWidgets::child(panel, "Popover Text", {0.5f, 1.0f}, {0.0f, -400.0f}, {820.0f, 90.0f});
    SceneWidgets::words(text, "Get more in the shop", 56, cream, false);

    Button& toShop = wideButton(panel, "To Shop Button", {0.5f, 0.0f}, {-200.0f, 50.0f}, {400.0f, 170.0f},
                                "ui/button_orange@1x", "Shop", 60, "ui/icon_cart@1x");
    Button& dismiss = wideButton(panel, "Dismiss Button", {0.5f, 0.0f}, {200.0f, 50.0f}, {400.0f, 170.0f},
                                 "ui/button_blue@1x", "Later", 72, "");

    // The manager gets the shade rather than the canvas, since the canvas stays active while the
    // popover is closed. The caller gets the same object as "shown".
    manager.shopPopover = popover;
    manager.shopPopoverGemImg = gem;
    manager.shopPopoverInfImg = inf;
    manager.shopPopoverAnimator = frame.animator;
    manager.shopPopoverButtons = {toShop, dismiss};
    return {popover, toShop, dismiss};
}

// Uses the same frame as the shop popover with its own prefix, so the two animate alike but open
// and close independently. The text is filled in later through the reference handed to the
// manager.
CatSelectSceneBuilder::Question CatSelectSceneBuilder::buyQuestion(CatSelectSceneManager& manager) {
    const PopoverFrame frame = popoverFrame("Buy Question", "Buy Popover", "Buy Panel", "buyPopover", {900.0f, 640.0f});
    SceneObject& text = SceneWidgets::child(frame.panel, "Buy Text", {0.5f, 1.0f}, {0.0f, -50.0f}, {840.0f, 120.0f});
    // Sized for the longest name and price of the roster ("Buy mainecoon for 15 gems?").
    Text& question = SceneWidgets::words(text, "", 48, Colour::white());
    SceneObject& gem = SceneWidgets::child(frame.panel, "Buy Gem", {0.5f, 1.0f}, {0.0f, -190.0f}, {170.0f, 170.0f});
    SceneWidgets::picture(gem, "ui/icon_gem@1x");
    SceneObject& inf = SceneWidgets::child(frame.panel, "Buy Inf", {0.5f, 1.0f}, {0.0f, -190.0f}, {170.0f, 170.0f});
    SceneWidgets::picture(inf, "ui/icon_inf@1x");

    // The buttons are centred 200 to either side of the middle. At 380 wide they span -390 to -10
    // and 10 to 390, which leaves a gap of 20 between them and 60 to each edge of the panel.
    Button& yes = wideButton(frame.panel, "Buy Yes Button", {0.5f, 0.0f}, {-200.0f, 50.0f}, {380.0f, 170.0f},
                             "ui/button@1x", "Yes", 80, "");
    Button& no = wideButton(frame.panel, "Buy No Button", {0.5f, 0.0f}, {200.0f, 50.0f}, {380.0f, 170.0f},
                            "ui/button_blue@1x", "No", 80, "");

    manager.buyPopover = frame.shade;
    manager.buyPopoverText = question;
    manager.buyPopoverGemImg = gem;
    manager.buyPopoverInfImg = inf;
    manager.buyPopoverAnimator = frame.animator;
    manager.buyPopoverButtons = {yes, no};
    return {frame.shade, yes, no};
}

// The components keep the address of the profile, so it must outlive the scene's objects.
CatSelectSceneBuilder::Sounds CatSelectSceneBuilder::sounds(PlayerProfileData& profile) {
    SceneObject& ambience = SceneObject::create("Ambience");
    AudioSource& loop = ambience.addComponent<AudioSource>();
    // The source is only set up here, with its clip, loop and volume; nothing in this function
    // starts it. The component added below gets the profile.
    loop.setClip(SceneWidgets::clip("sound/music/cat_select_ambience"));
    loop.setLoop(true);
    loop.setVolume(0.6f);
    ambience.addComponent<playCatSelectAmbience>().profile = &profile;

    SceneObject& effectsObject = SceneObject::create("Cat Select Sounds");
    oneshotAudio& effects = effectsObject.addComponent<oneshotAudio>();
    effects.profile = &profile;
    // The effects have a source of their own, so their volume is set apart from that of the
    // ambience and the taps.
    effects.oneshotAudioSource = effectsObject.addComponent<AudioSource>();
    effects.oneshotAudioSource->setVolume(0.9f);
    for (const char* name : {"qz_sfx_cats_padlock", "qz_sfx_cats_notenough", "qz_sfx_cats_notenoughdismiss",
                             "qz_sfx_cats_selectDOG", "qz_sfx_title_play_press"}) {
        // A clip that does not load is left out and the later ones move up: without the second,
        // the third sits at index 1. The list may therefore be shorter than the names, and a
        // position in it is no sure sign of which sound it holds.
        if (auto clip = SceneWidgets::clip(std::string("sound/sfx/") + name)) effects.oneshotClips.push_back(clip);
    }

    SceneObject& tapsObject = SceneObject::create("Tap Sounds");
    roundRobinAudio& taps = tapsObject.addComponent<roundRobinAudio>();
    taps.profile = &profile;
    taps.targetSource = tapsObject.addComponent<AudioSource>();
    taps.targetSource->setVolume(0.8f);
    for (const char* path : {"sound/sfx/tap_1", "sound/sfx/tap_2", "sound/sfx/tap_3", "sound/sfx/tap_4"}) {
        // A missing tap is skipped as well, so the list holds no null clip; with one of the four
        // gone, three remain in the same order.
        if (auto clip = SceneWidgets::clip(path)) taps.clips.push_back(clip);
    }
    return {effects, taps};
}

} // namespace jp
