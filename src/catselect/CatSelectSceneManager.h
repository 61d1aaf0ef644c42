#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/base/Vector3.h"

namespace jp {

class PlayerProfileData;
class Animator;
class Button;
class CatDisplay;
class CatEntry;
class CatSelectParallax;
class Hud;
class Image;
class SceneObject;
class Sprite;
class Text;
class Translations;
class oneshotAudio;
class roundRobinAudio;

// The cat-selection scene: browse the roster one cat at a time on two stages that take
// turns (the one in view slides out while the other, already dressed, slides in), with
// an information box that drops away and comes back with the new cat's name, ability
// and price; buy a locked cat with gems or unlimited lives with inf, each after a
// question ("Buy tabby for 25 gems?", Yes / No) so that no single tap spends; choose a
// playable cat (its lives shown on the panel) and go back to the main scene with it. A
// price that cannot be paid opens the "not enough" popover, which leads to the shop.
//
// Stage positions are world units (the stages wait 10 units left and right of the
// centre); the information box is a widget, in reference pixels. Every reference is
// scene data and must be set; `c`, the starting index, too.
class CatSelectSceneManager : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    static constexpr float scrolltimedefault = 1.0f;

    Ref<Hud> hud;
    const Translations* translations = nullptr;
    std::vector<std::shared_ptr<CatEntry>> catEntries; // in browsing order
    Ref<CatDisplay> catDisplayA;
    Ref<CatDisplay> catDisplayB;
    std::vector<std::shared_ptr<Sprite>> sceneryBases; // by CatEntry::sceneryNo
    std::shared_ptr<CatEntry> currentlySelectedCat;    // catEntries[c]
    Ref<Button> nextButton;
    Ref<Button> prevButton;
    Ref<SceneObject> shopPopover;
    Ref<SceneObject> shopPopoverGemImg;
    Ref<SceneObject> shopPopoverInfImg;
    Ref<Animator> shopPopoverAnimator; // states "shopPopoverScaleIn", "shopPopoverScaleOut"
    // The popover's buttons: pressable while it is open, not while it scales away.
    std::vector<Ref<Button>> shopPopoverButtons;
    // The purchase question, built as the popover above: states "buyPopoverScaleIn" and
    // "buyPopoverScaleOut" on its animator.
    Ref<SceneObject> buyPopover;
    Ref<Text> buyPopoverText;
    Ref<SceneObject> buyPopoverGemImg;
    Ref<SceneObject> buyPopoverInfImg;
    Ref<Animator> buyPopoverAnimator;
    std::vector<Ref<Button>> buyPopoverButtons;
    int c = 0;
    float distanceOffScreen = 0.0f;
    Vector3 offScreenTargetVecR{};
    Vector3 offScreenTargetVecL{};
    Vector3 centreScreen{};
    RoutineHandle EaseCoroutineA; // the outgoing stage's ease
    RoutineHandle EaseCoroutineB; // the incoming stage's ease
    float scrolltime = scrolltimedefault; // seconds the next switch takes
    float scrolltimemin = 0.05f;          // the halving stops above this
    Ref<CatSelectParallax> catSelectParallax;
    Ref<Text> catName;
    Ref<Text> catPowerText;
    Ref<Text> gemCost;
    // The inf price beside the gem price on the purchase panel.
    Ref<Text> infCost;
    Ref<Image> catPowerIcon;
    // A playable cat's lives, over the choose button.
    Ref<Text> catLives;
    Ref<SceneObject> unlockInfoDisplay; // the purchase panel, for a locked cat
    Ref<SceneObject> chooseButton;      // for a playable cat
    // Choose and the price buttons: they act on currentlySelectedCat, so they can be
    // pressed only while the information box rests with that cat on it, never while it
    // is away with the last cat's price or on its way back.
    std::vector<Ref<Button>> panelButtons;
    Ref<oneshotAudio> catSelectAudio;
    Ref<roundRobinAudio> tapAudio;
    Ref<SceneObject> currentOnScreenTsfrm;
    Ref<SceneObject> currentOffScreenTsfrm;
    Vector3 easeTarget{};
    Ref<SceneObject> infoBoxTransform; // the information box (a widget)
    Vector3 infoBoxStartPos{};
    Vector3 infoBoxOffscreenTarget{};

    // Shows the HUD in its shop layout, dresses stage A for the cat at `c`, parks stage B
    // off to the right and fills the information box and the buttons.
    void start() override;

    void updateCurrentCatInfo();
    // The choose button and the lives for a playable cat, else the purchase panel with
    // its prices.
    void setUnlockDisplay();
    // No going back from the first cat, nor on from the last; each button pressable
    // otherwise.
    void disableButtons();
    // "ui/cat_select/CoinPowerSprites/<power>"; nullptr (and a warning) when missing.
    static std::shared_ptr<Sprite> getCatPowerIcon(const CatEntry& cat);
    static std::string getAbilityText(const CatEntry& cat);
    // "9 lives", "1 life", "Unlimited lives".
    std::string getLivesText(const CatEntry& cat) const;
    // "Buy tabby for 25 gems?" ("gem") or "Buy tabby for 1 inf?" ("inf").
    std::string getBuyQuestion(const CatEntry& cat, const std::string& msg) const;
    // Redraws the stage(s) in view for the selected cat; the stage's "cage-unlock"
    // clip calls it when it ends, so a bought cat shows its picture.
    void switchCatLockedSprite();
    // Plays the unlock on the stage(s) in view and the padlock sound.
    void unlockCurrentCatDisplay();

    void OnNextButtonPressed();
    void OnPrevButtonsPressed();
    // Slides `currentOnScreen` out (to the left when going forward) and
    // `currentOffScreen` into the centre; a switch started during another one halves
    // the time, down to just above scrolltimemin.
    void EaseCatDisplays(CatDisplay& currentOnScreen, CatDisplay& currentOffScreen, bool nextButtonPressed);
    // The halving of scrolltime alone.
    void decreaseScrollTime();

    // Opens the popover with the gem ("gem") or inf ("inf") picture.
    void showShopPopover(const std::string& msg);
    // Closes it; its buttons do nothing more while it goes.
    void hideShopPopover();
    // Asks whether to buy the selected cat with gems ("gem") or inf ("inf"); while the
    // question is up the cat cannot be browsed away from under it.
    void showBuyPopover(const std::string& msg);
    // Closes the question without buying; its buttons do nothing more while it goes.
    void hideBuyPopover();

    // Stores the selected cat as the chosen one and goes back to the main scene; a
    // locked cat is never stored (a warning, and the scene stays).
    void onChooseButtonPressed();
    void onSpendGemsButtonPressed();
    void onSpendInfButtonPressed();
    void onDismissShopPopoverButtonPressed();
    // The question's Yes (buys as asked) and No.
    void onConfirmBuyButtonPressed();
    void onCancelBuyButtonPressed();
    void onToShopButtonPressed();

private:
    void playOneShot(const char* clipName);
    // The drop and return of the information box, with the panel switched while away.
    void dropInfoBox();
    void setPanelPressable(bool pressable);
    void buyWithGems();
    void buyWithInf();

    int boxMoves_ = 0; // drops of the box not yet back at rest
    std::string buyAsked_; // "gem" or "inf" while the question is up
};

} // namespace jp
