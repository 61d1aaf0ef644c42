/*
 * Builds the screens of the main scene and the title's floating cat, then hands the pieces to the
 * controller and the caller. Small helpers build one part each, some returning references to the
 * widgets that still need wiring. GameSceneBuilder::screens calls them in turn, adds the offers,
 * and then the animator that switches between the screens. That order matters: the score number
 * has to stay the last text, and the animator has to come after everything it hides. Profile,
 * roster and translations are passed on as pointers or references, so they must outlive the scene.
 */
#include "scenes/GameSceneBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "audio/soundButton.h"
#include "cats/SkinManager.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/GameController.h"
#include "core/GameOverSummary.h"
#include "core/scoreNumberColors.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatModel.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "shop/GameOverBarAnimatorFunctions.h"
#include "shop/TurnCoinsIntoGemsBar.h"

namespace jp {

namespace {

constexpr Colour ink = Colour::fromBytes(0x2b, 0x2d, 0x42);
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
// The score rests half see-through and flashes to warm gold at each tap.
constexpr Colour scoreResting{1.0f, 1.0f, 1.0f, 0.55f};
// The same gold as the coins in the game-over summary, which has its own constant: to keep them
// alike, change both.
constexpr Colour scoreFlash = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr float scoreFlashSeconds = 0.15f;
// In front of the jaws, whose gum and teeth are drawn at 10 and 11, and of the background's
// negative orders.
constexpr int heroOrder = 30;
// Where the title's big cat floats, in world units: clear of the high score and the
// badge also on the narrowest screens, where the interface shrinks towards the middle.
constexpr Vector3 heroAt{0.0f, 0.5f, 0.0f};
constexpr float heroScale = 1.7f;

// References to components that belong to the title's scene objects, carried from titleScreen to
// GameSceneBuilder::screens; they hold only as long as those objects live.
struct TitleParts {
    Button& play;
    Button& catSelect;
    Button& shop;
    Button& sound;
    soundButton& soundSwitch;
    Button& settings;
    Button& bestGames;
};

struct GameOverParts {
    Button& playAgain;
    Button& backToTitle;
};

// Creates an object that fills its parent. It also serves as a group inside a screen: since "Title
// Top" and "Buttons" fill the title, the anchors of their children still mean the edges of the
// whole screen.
SceneObject& screen(SceneObject& parent, const char* name) {
    SceneObject& object = SceneObject::create(name, &parent);
    SceneWidgets::fill(object);
    return object;
}

// Builds the title from top to bottom and wires the two behaviours that need the profile, the cat
// display and the sound switch. What the buttons do is left to whoever receives the returned
// parts.
TitleParts titleScreen(SceneObject& mainUi, GameController& game, const CatRoster& roster) {
    SceneObject& title = screen(mainUi, "Title Screen");

    SceneObject& top = screen(title, "Title Top");
    SceneObject& banner = SceneWidgets::child(top, "Banner", {0.5f, 1.0f}, {0.0f, -230.0f}, {960.0f, 340.0f});
    SceneWidgets::picture(banner, "ui/title_banner@1x");
    SceneObject& name = SceneObject::create("Title Text", &banner);
    SceneWidgets::fill(name).setAnchoredPosition({-10.0f, -20.0f});
    SceneWidgets::words(name, "Jetpurr", 190, ink);

    // The face sits in the middle; the lives (none shown for unlimited lives) to its right.
    SceneObject& badge = SceneWidgets::child(title, "Cat Badge", {0.5f, 0.5f}, {0.0f, -190.0f}, {200.0f, 200.0f});
    SceneObject& frame = SceneObject::create("Face Frame", &badge);
    SceneWidgets::fill(frame);
    SceneWidgets::picture(frame, "ui/face_frame@1x");
    SceneObject& face = SceneObject::create("Cat Face", &frame);
    // The face fills its frame less 50 units in each direction: 200 - 50 = 150, a border of 25 on
    // every side.
    SceneWidgets::fill(face).setSizeDelta({-50.0f, -50.0f});
    // The home display puts the chosen cat's picture here when it awakes.
    Image& faceImage = face.addComponent<Image>();
    faceImage.setPreserveAspect(true);
    SceneObject& lives = SceneWidgets::child(badge, "Cat Lives", {1.0f, 0.5f}, {0.0f, 0.0f}, {290.0f, 130.0f});
    RectTransform& livesRect = *lives.getComponent<RectTransform>();
    // Anchored to the badge's right edge but pivoted on its own left edge, so the text starts 24
    // units beyond the badge and extends away from the face.
    livesRect.setPivot({0.0f, 0.5f});
    livesRect.setAnchoredPosition({24.0f, 0.0f});
    Text& livesText = SceneWidgets::words(lives, "", 96, cream, true, HorizontalAlign::Left);
    catDisplayHomeScreen& catDisplay = badge.addComponent<catDisplayHomeScreen>();
    // The display works from these references when it awakes, so all five must be set while the
    // scene is being built.
    catDisplay.state = game.state;
    catDisplay.profile = game.profile;
    catDisplay.roster = &roster;
    catDisplay.catFace = faceImage;
    catDisplay.livesDisplay = livesText;

    SceneObject& buttons = screen(title, "Buttons");
    SceneObject& play = SceneWidgets::child(buttons, "Play Button", {0.5f, 0.0f}, {0.0f, 450.0f}, {600.0f, 200.0f});
    Button& playButton = SceneWidgets::button(play, "ui/button@1x", "Play", 100, Colour::white(), "ui/icon_play@1x");
    // Cats and Shop stand 220 to either side of the middle: 440 between centres less a width of
    // 410 leaves a gap of 30.
    SceneObject& cats =
        SceneWidgets::child(buttons, "Cat Select Button", {0.5f, 0.0f}, {-220.0f, 250.0f}, {410.0f, 150.0f});
    Button& catsButton = SceneWidgets::button(cats, "ui/button_blue@1x", "Cats", 72, Colour::white(), "ui/icon_paw@1x");
    SceneObject& shop = SceneWidgets::child(buttons, "Shop Button", {0.5f, 0.0f}, {220.0f, 250.0f}, {410.0f, 150.0f});
    Button& shopButton =
        SceneWidgets::button(shop, "ui/button_orange@1x", "Shop", 72, Colour::white(), "ui/icon_cart@1x");

    // The three round buttons share the top right corner as anchor and step left by 150 (-40,
    // -190, -340); at 130 wide that leaves 20 between neighbours.
    SceneObject& sound = SceneWidgets::child(title, "Sound Button", {1.0f, 1.0f}, {-40.0f, -180.0f}, {130.0f, 130.0f});
    SceneWidgets::picture(sound, "ui/button_round@1x");
    Button& soundToggle = sound.addComponent<Button>();
    SceneObject& soundIcon = SceneObject::create("Sound Icon", &sound);
    SceneWidgets::fill(soundIcon).setSizeDelta({-50.0f, -50.0f});
    soundButton& soundSwitch = sound.addComponent<soundButton>();
    soundSwitch.profile = game.profile;
    // The switch gets the icon's image, not the round picture behind it, so that changing the
    // sprite leaves the button's shape alone.
    soundSwitch.soundButtonImage = SceneWidgets::picture(soundIcon, "ui/sound_on@1x");
    soundSwitch.soundOn = SceneWidgets::sprite("ui/sound_on@1x");
    soundSwitch.soundOff = SceneWidgets::sprite("ui/sound_off@1x");

    // The settings' gear, beside the sound button.
    SceneObject& gear =
        SceneWidgets::child(title, "Settings Button", {1.0f, 1.0f}, {-190.0f, -180.0f}, {130.0f, 130.0f});
    SceneWidgets::picture(gear, "ui/button_round@1x");
    Button& gearButton = gear.addComponent<Button>();
    SceneObject& gearIcon = SceneObject::create("Settings Icon", &gear);
    SceneWidgets::fill(gearIcon).setSizeDelta({-50.0f, -50.0f});
    SceneWidgets::picture(gearIcon, "ui/icon_gear@1x");

    // The table of best games, beside the gear.
    SceneObject& trophy =
        SceneWidgets::child(title, "Best Games Button", {1.0f, 1.0f}, {-340.0f, -180.0f}, {130.0f, 130.0f});
    SceneWidgets::picture(trophy, "ui/button_round@1x");
    Button& trophyButton = trophy.addComponent<Button>();
    SceneObject& trophyIcon = SceneObject::create("Best Games Icon", &trophy);
    SceneWidgets::fill(trophyIcon).setSizeDelta({-50.0f, -50.0f});
    SceneWidgets::picture(trophyIcon, "ui/icon_trophy@1x");

    // Pointers, because an initializer list cannot hold references. A new title button has to be
    // added here too to get its press feedback.
    for (Button* button : {&playButton, &catsButton, &shopButton, &soundToggle, &gearButton, &trophyButton}) {
        SceneWidgets::pressFeedback(*button);
    }
    // Filled by position, so the order must follow TitleParts: six of the seven are Buttons, and
    // two swapped ones would still compile.
    return {playButton, catsButton, shopButton, soundToggle, soundSwitch, gearButton, trophyButton};
}

GameOverParts gameOverScreen(SceneObject& mainUi, GameController& game, const Translations& translations) {
    SceneObject& over = screen(mainUi, "Game Over Screen");
    SceneObject& panel = SceneWidgets::child(over, "Panel", {0.5f, 0.5f}, {0.0f, 90.0f}, {900.0f, 880.0f});
    SceneWidgets::picture(panel, "ui/panel@1x");

    SceneObject& heading =
        SceneWidgets::child(panel, "Game Over Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {820.0f, 150.0f});
    SceneWidgets::words(heading, "Game Over", 120, Colour::white());
    // Its row and banner come with the first game over.
    GameOverSummary& summary = panel.addComponent<GameOverSummary>();
    // Given as a function, to be called later: it finds the panel through the summary's own scene
    // object, which is why the summary sits on the panel itself.
    summary.makeWidgets = GameSceneBuilder::gameOverSummary;
    summary.translations = &translations;
    game.gameOverSummary = summary;

    SceneObject& again =
        SceneWidgets::child(panel, "Play Again Button", {0.5f, 0.0f}, {0.0f, 200.0f}, {680.0f, 190.0f});
    Button& playAgain =
        SceneWidgets::button(again, "ui/button@1x", "Play again", 70, Colour::white(), "ui/icon_retry@1x");
    SceneObject& back =
        SceneWidgets::child(panel, "Back To Title Button", {0.5f, 0.0f}, {0.0f, 40.0f}, {420.0f, 140.0f});
    Button& backToTitle =
        SceneWidgets::button(back, "ui/button_blue@1x", "Title", 64, Colour::white(), "ui/icon_home@1x");
    SceneWidgets::pressFeedback(playAgain);
    SceneWidgets::pressFeedback(backToTitle);
    return {playAgain, backToTitle};
}

// Shown on the title and, moved onto the panel, on the game-over screen.
Text& highscorePanel(SceneObject& mainUi) {
    // A full screen of its own rather than a child of the title or the game-over screen, since
    // both of them show it.
    SceneObject& panel = screen(mainUi, "Highscore Panel");
    SceneObject& pill = SceneWidgets::child(panel, "Highscore Pill", {0.5f, 0.5f}, {0.0f, 330.0f}, {580.0f, 100.0f});
    SceneWidgets::picture(pill, "ui/hud_pill_wide@1x");
    SceneObject& text = SceneObject::create("Highscore Text", &pill);
    SceneWidgets::fill(text).setAnchoredPosition({0.0f, 4.0f});
    Text& highScore = SceneWidgets::words(text, "Highscore: 0", 56, Colour::white());
    // The room is asked for the whole line, label included, with up to five digits.
    highScore.makeRoomFor("Highscore: 00000");
    return highScore;
}

// The score number is the last text under the screens: the controller finds it so.
void gameScreen(SceneObject& mainUi) {
    SceneObject& game = screen(mainUi, "Game Screen");
    SceneObject& score = SceneWidgets::child(game, "Score Number", {0.5f, 1.0f}, {0.0f, -300.0f}, {700.0f, 220.0f});
    // Scores reach the thousands: room for four digits from the first draw, so that the
    // number gains its digits in play without allocating.
    SceneWidgets::words(score, "0", 180, scoreResting).makeRoomFor("0000");
    scoreNumberColors& colours = score.addComponent<scoreNumberColors>();
    // The same colour the text is created with, so the number looks alike before the first flash
    // and after it.
    colours.alphaColour = scoreResting;
    colours.numberColour = scoreFlash;
}

// The title's big cat, dressed by the skin manager in the skin of the chosen cat.
SkinManager& titleStage(SceneObject& screens, const CatRoster& roster) {
    // Beside "Main UI" and not inside it: the cat is placed in world units, not laid out by the
    // canvas.
    SceneObject& stage = SceneObject::create("Title Stage", &screens);
    SceneObject& hero = SceneObject::create("Hero Cat", &stage);
    hero.transform().setLocalPosition(heroAt);
    // Two seconds, looping: up 0.15 at one second and back at two. The first and last keys are
    // equal, so the loop repeats without a jump.
    auto hover = std::make_shared<AnimationClip>("hover", 2.0f, true);
    // The path names a child of the hero, so the hover moves the model while the hero itself stays
    // at heroAt. It must match the name the cat's model has there.
    hover->keyPosition("Model", {{0.0f, {}}, {1.0f, {0.0f, 0.15f, 0.0f}}, {2.0f, {}}});
    hero.addComponent<Animator>().addState("hover", hover);
    return CatModel::build(roster, hero, heroScale, heroOrder);
}

} // namespace

GameSceneBuilder::Screens GameSceneBuilder::screens(GameController& game, const GameServices& services) {
    // Below the controller: the offer bars of the game-over screen find it above them.
    SceneObject& screensObject = SceneObject::create("Screens", &game.sceneObject());

    SceneObject& mainUi = SceneObject::create("Main UI", &screensObject);
    mainUi.addComponent<Canvas>();
    const TitleParts title = titleScreen(mainUi, game, services.roster);
    const GameOverParts over = gameOverScreen(mainUi, game, services.translations);
    Text& highScore = highscorePanel(mainUi);
    // After the title, game-over and high score texts, so that the score number ends up last in
    // "Main UI".
    gameScreen(mainUi);
    SkinManager& skins = titleStage(screensObject, services.roster);
    // Before the animator, whose states are built from these offers.
    const Offers offers = GameSceneBuilder::offers(screensObject, game, services);
    // Last: it hides every screen but the title when it awakes, after all below it.
    Animator& ui = screensObject.addComponent<Animator>();
    // The reduced motion setting is read here, while the scene is built, and goes into the states
    // as a plain value.
    addScreenStates(ui, offers, services.profile.getReducedMotion());

    game.UIAnimator = ui;
    game.highScoreText = highScore;
    game.scoreFlashSpeed = scoreFlashSeconds;
    game.skinManager = skins;
    // Filled by position as well: keep this in step with the fields of Screens, or a button ends
    // up with another one's action.
    return {ui,          offers.shop,       offers.popoverClose, title.play,       title.catSelect,
            title.shop,  title.sound,       title.soundSwitch,   title.settings,   title.bestGames,
            over.playAgain, over.backToTitle, {offers.events, offers.coinsIntoGems}};
}

} // namespace jp
