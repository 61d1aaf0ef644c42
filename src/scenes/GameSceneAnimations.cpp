#include "scenes/GameSceneBuilder.h"

#include <memory>
#include <string>

#include "cats/ReuseCatAnimation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/base/Ref.h"
#include "profile/PlayerProfileData.h"
#include "shop/GameOverBarAnimatorFunctions.h"
#include "shop/TurnCoinsIntoGemsBar.h"

namespace jp {

namespace {

using Clip = std::shared_ptr<AnimationClip>;

constexpr Colour clearWhite{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Colour hitRed = Colour::fromBytes(0xff, 0x6b, 0x6b);

// Paths below the screens' animator ("Screens").
constexpr const char* titleScreen = "Main UI/Title Screen";
constexpr const char* titleBanner = "Main UI/Title Screen/Title Top/Banner";
constexpr const char* gameOverScreen = "Main UI/Game Over Screen";
constexpr const char* gameOverPanel = "Main UI/Game Over Screen/Panel";
constexpr const char* highscorePanel = "Main UI/Highscore Panel";
constexpr const char* highscorePill = "Main UI/Highscore Panel/Highscore Pill";
constexpr const char* gameScreen = "Main UI/Game Screen";
constexpr const char* titleStage = "Title Stage";
// The cage takes the inf counter's corner, which only the game screen leaves free.
constexpr const char* catPrison = "Cat Prison";

// Where the game screen (the score) waits while it is not wanted.
constexpr Vector3 offScreenAbove{0.0f, 3000.0f, 0.0f};
// The high score's place on the game-over panel, from its place on the title.
constexpr float highscoreOnPanel = -210.0f;

// A move that overshoots a little and settles: from `from` to `to` by `settle` seconds.
// Gently (reduced motion), no move at all: the screen is in place from the start and
// only its fades bring it in.
std::vector<AnimationTrack<Vector3>::Key> slide(Vector3 from, Vector3 to, float settle, bool gently) {
    if (gently) return {{0.0f, to}};
    const Vector3 overshoot = to + (to - from) * 0.03f;
    return {{0.0f, from}, {settle * 0.7f, overshoot}, {settle, to}};
}

std::vector<AnimationTrack<Colour>::Key> fadeIn(float seconds) {
    return {{0.0f, clearWhite}, {seconds, Colour::white()}};
}

// Each screen state shows its own screens and hides the rest at once, then brings its
// own in; so whichever screen came before, nothing flashes on the way.
Clip titleClip(bool gently) {
    auto clip = std::make_shared<AnimationClip>("Title", 0.5f);
    clip->keyActive(titleScreen, {{0.0f, true}})
        .keyActive(gameOverScreen, {{0.0f, false}})
        .keyActive(highscorePanel, {{0.0f, true}})
        .keyActive(titleStage, {{0.0f, true}})
        .keyActive(catPrison, {{0.0f, false}})
        .keyPosition(titleScreen, slide({-1200.0f, 0.0f, 0.0f}, {}, 0.45f, gently))
        .keyColour(titleBanner, fadeIn(0.4f))
        .keyPosition(highscorePanel, {{0.0f, {}}})
        .keyColour(highscorePill, fadeIn(0.5f))
        .keyPosition(gameScreen, {{0.0f, offScreenAbove}});
    return clip;
}

Clip gameClip(bool gently) {
    auto clip = std::make_shared<AnimationClip>("Game", 0.4f);
    clip->keyActive(titleScreen, {{0.0f, false}})
        .keyActive(gameOverScreen, {{0.0f, false}})
        .keyActive(highscorePanel, {{0.0f, false}})
        .keyActive(titleStage, {{0.0f, false}})
        .keyActive(catPrison, {{0.0f, true}})
        .keyPosition(gameScreen, slide({0.0f, 400.0f, 0.0f}, {}, 0.4f, gently));
    return clip;
}

// As the screen comes in, the bars are chosen (after the screen switch has reset them)
// and the lives left shown.
Clip gameOverClip(const GameSceneBuilder::GameOverEvents& gameOver, bool gently) {
    auto clip = std::make_shared<AnimationClip>("GameOver", 0.55f);
    const Ref<GameOverBarAnimatorFunctions> events = gameOver.events;
    const Ref<TurnCoinsIntoGemsBar> coinsIntoGems = gameOver.coinsIntoGems;
    clip->addEvent(0.0f,
                   [events] {
                       if (events) events->setUpGameOverBars();
                   })
        .addEvent(0.0f,
                  [coinsIntoGems] {
                      if (coinsIntoGems) coinsIntoGems->setGemsAmmount();
                  })
        .addEvent(0.0f, [events] {
            if (events) events->updateLivesLeftDisplay();
        });
    const Vector3 below{0.0f, -1500.0f, 0.0f};
    const Vector3 onPanel{0.0f, highscoreOnPanel, 0.0f};
    clip->keyActive(titleScreen, {{0.0f, false}})
        .keyActive(titleStage, {{0.0f, false}})
        .keyActive(catPrison, {{0.0f, false}})
        .keyActive(gameOverScreen, {{0.0f, true}})
        .keyActive(highscorePanel, {{0.0f, true}})
        .keyPosition(gameOverScreen, slide(below, {}, 0.55f, gently))
        .keyColour(gameOverPanel, fadeIn(0.3f))
        .keyPosition(highscorePanel, slide(onPanel + below, onPanel, 0.55f, gently))
        .keyColour(highscorePill, {{0.0f, Colour::white()}})
        // The panel tells the game's score: the big number would only stand behind it.
        .keyPosition(gameScreen, {{0.0f, offScreenAbove}});
    return clip;
}

// Leaving for another scene: the title slides away to the right. The scene load that
// follows replaces everything; should it fail, the exit transition brings the title back.
Clip leavingClip(bool gently) {
    auto clip = std::make_shared<AnimationClip>("Leaving", 0.35f);
    clip->keyActive(titleScreen, {{0.0f, true}})
        .keyActive(gameOverScreen, {{0.0f, false}})
        .keyActive(highscorePanel, {{0.0f, false}})
        .keyActive(titleStage, {{0.0f, false}})
        .keyActive(catPrison, {{0.0f, false}})
        .keyPosition(titleScreen, gently ? slide({}, {}, 0.35f, true) : slide({}, {1200.0f, 0.0f, 0.0f}, 0.35f, false))
        .keyPosition(gameScreen, {{0.0f, offScreenAbove}});
    return clip;
}

// The HUD's counters fade in on every switch. Fades only: the counters' icons carry the
// particle bursts as children, placed in the world, which any move or scale of theirs
// would throw about.
Clip hudClip(const char* name, bool showInf) {
    auto clip = std::make_shared<AnimationClip>(name, 0.3f);
    for (const char* counter : {"Coin Counter", "Gem Counter", "Inf Counter"}) {
        const std::string path = std::string("Counters/") + counter;
        clip->keyColour(path, fadeIn(0.3f))
            .keyColour(path + "/" + counter + " Icon", fadeIn(0.3f))
            .keyColour(path + "/" + counter + " Count", fadeIn(0.3f));
    }
    clip->keyActive("Counters/Inf Counter", {{0.0f, showInf}});
    return clip;
}

// The cat's steady flight: the frame animation and a gentle bob of its body.
Clip flightClip(const char* name, ReuseCatAnimation& frames) {
    Clip clip = ReuseCatAnimation::frameEventClip(name, Ref<ReuseCatAnimation>(frames), 6, 12.0f);
    clip->keyPosition("Body", {{0.0f, {}}, {0.25f, {0.0f, 0.05f, 0.0f}}, {0.5f, {}}})
        .keyScale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}})
        .keyColour("Body", {{0.0f, Colour::white()}});
    return clip;
}

} // namespace

void GameSceneBuilder::addScreenStates(Animator& ui, const Offers& offers, bool gently) {
    const Clip leaving = leavingClip(gently);
    ui.addState("Title", titleClip(gently));
    ui.addState("Game", gameClip(gently));
    ui.addState("GameOver", gameOverClip({offers.events, offers.coinsIntoGems}, gently));
    ui.addState("CatSelect", leaving);
    ui.addState("CatSelect_popover-toshop", leaving);
    ui.addState("Shop", leaving);
    ui.setDefaultState("Title");

    ui.addAnyStateTransition("Title", "showTitle");
    ui.addAnyStateTransition("Game", "showGame");
    ui.addAnyStateTransition("GameOver", "showGameOver");
    ui.addAnyStateTransition("CatSelect", "showCatSelect");
    ui.addAnyStateTransition("CatSelect_popover-toshop", "showPopoverToShop");
    ui.addTransition("CatSelect", "Title", "", 1.0f);
    ui.addTransition("CatSelect_popover-toshop", "CatSelect", "", 1.0f);
    ui.addTransition("Shop", "Title", "", 1.0f);
}

void GameSceneBuilder::setScreenMotion(Animator& ui, bool gently, const GameOverEvents& gameOver) {
    const Clip leaving = leavingClip(gently);
    ui.setStateClip("Title", titleClip(gently));
    ui.setStateClip("Game", gameClip(gently));
    ui.setStateClip("GameOver", gameOverClip(gameOver, gently));
    ui.setStateClip("CatSelect", leaving);
    ui.setStateClip("CatSelect_popover-toshop", leaving);
    ui.setStateClip("Shop", leaving);
}

void GameSceneBuilder::addHudStates(Animator& hud) {
    const Clip title = hudClip("HudTitle", true);
    hud.addState("HudTitle", title);
    hud.addState("HudGame", hudClip("HudGame", false));
    hud.addState("HudShop", title);
    hud.setDefaultState("HudTitle");
    hud.addAnyStateTransition("HudTitle", "toTitle");
    hud.addAnyStateTransition("HudGame", "toGame");
    hud.addAnyStateTransition("HudShop", "toShop");
    // The shop's HUD belongs to the other scenes; here it falls back to the title's.
    hud.addTransition("HudShop", "HudTitle", "", 1.0f);
}

void GameSceneBuilder::addCatStates(Animator& cat, ReuseCatAnimation& frames) {
    cat.addState("fly-down", flightClip("fly-down", frames));
    cat.addState("fly-up", flightClip("fly-up", frames));

    // The bite: a squash and a red flash, then the fall picture (nextFrame shows it once
    // no game runs) for as long as the cat lies there.
    auto hit = std::make_shared<AnimationClip>("hit-jaw", 0.4f);
    const Ref<ReuseCatAnimation> target(frames);
    hit->addEvent(0.0f, [target] {
           if (ReuseCatAnimation* animation = target.get()) animation->nextFrame();
       })
        .keyPosition("Body", {{0.0f, {}}})
        .keyScale("Body", {{0.0f, {1.35f, 0.7f, 1.0f}}, {0.15f, {0.85f, 1.2f, 1.0f}}, {0.35f, {1.0f, 1.0f, 1.0f}}})
        .keyColour("Body", {{0.0f, hitRed}, {0.35f, Colour::white()}});
    cat.addState("hit-jaw", hit);
    Clip fallen = ReuseCatAnimation::frameEventClip("fallen", target, 1, 4.0f);
    fallen->keyScale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}}).keyColour("Body", {{0.0f, Colour::white()}});
    cat.addState("fallen", fallen);

    cat.setDefaultState("fly-down");
    cat.addAnyStateTransition("hit-jaw", "gameOver");
    cat.addTransition("hit-jaw", "fallen", "", 1.0f);
}

} // namespace jp
