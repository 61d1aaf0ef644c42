/*
 * Runs the cat-selection scene: browsing the roster with two stages that take turns, choosing a
 * cat, and buying a locked one with gems or inf. The index c selects the record,
 * updateCurrentCatInfo copies it to currentlySelectedCat, and the labels, prices and purchases
 * read that record. A press of next or previous dresses the waiting stage, starts the slides and
 * the drop of the information box, then moves c and tells the parallax. Buying goes from a price
 * check to a question, whose currency in buyAsked_ blocks browsing while it is open, and then to
 * ShopManager.
 */
#include "catselect/CatSelectSceneManager.h"

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "cats/CatAbility.h"
#include "catselect/CatDisplay.h"
#include "roster/CatEntry.h"
#include "catselect/CatSelectParallax.h"
#include "core/Hud.h"
#include "easing/Easing.h"
#include "platform/animation/Animator.h"
#include "platform/base/Assert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopManager.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

// Where the power icons live, one per PowerCoinType name.
constexpr const char* powerIconFolder = "ui/cat_select/CoinPowerSprites/";
// The information box's dropped height, in reference pixels.
constexpr float infoBoxDroppedY = -200.0f;

void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->setActive(shown);
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.get()) b->setInteractable(interactable);
}

} // namespace

void CatSelectSceneManager::start() {
    JP_ASSERT(!catEntries.empty(), "CatSelectSceneManager: catEntries is empty; give the scene the roster");
    JP_ASSERT(catDisplayA && catDisplayB, "CatSelectSceneManager: wire both stages in the scene");
    JP_ASSERT(c >= 0 && static_cast<size_t>(c) < catEntries.size(),
              "CatSelectSceneManager: the starting index c is outside catEntries");
    if (hud) hud->switchAnimationState("toShop");
    currentlySelectedCat = catEntries[static_cast<size_t>(c)];
    catDisplayA->setCatDisplay(currentlySelectedCat, true);

    // These places are measured once, before anything moves. The waiting positions are x = 10 and
    // x = -10, whatever the x of the centre, and share stage A's height so that the slides stay
    // level.
    centreScreen = catDisplayA->transform().position();
    distanceOffScreen = 10.0f;
    offScreenTargetVecR = {distanceOffScreen, centreScreen.y, 0.0f};
    offScreenTargetVecL = {-distanceOffScreen, centreScreen.y, 0.0f};
    catDisplayB->transform().setPosition(offScreenTargetVecR);
    // Kept as the box's resting place: reading it later, during a drop, would bring the box back
    // to a wrong height.
    if (infoBoxTransform) infoBoxStartPos = infoBoxTransform->transform().localPosition();
    scrolltime = 1.0f;

    updateCurrentCatInfo();
    setUnlockDisplay();
    disableButtons();
}

// Must run after each change of c. Lives, price and the choose button are left out, because
// dropInfoBox switches them when the box is down.
void CatSelectSceneManager::updateCurrentCatInfo() {
    currentlySelectedCat = catEntries[static_cast<size_t>(c)];
    const CatEntry& cat = *currentlySelectedCat;
    if (catName) catName->setSourceText(cat.catName);
    if (catPowerIcon) catPowerIcon->setSprite(getCatPowerIcon(cat));
    if (catPowerText) catPowerText->setSourceText(getAbilityText(cat));
    // The previous cat's icon is not needed any more.
    Resources::clearCache();
}

// Shows either the choose button or the price panel, by isPlayable of the selected record, so it
// must run again after a purchase. The prices are written only for a locked cat, whose lives label
// is hidden.
void CatSelectSceneManager::setUnlockDisplay() {
    const CatEntry& cat = *currentlySelectedCat;
    if (Text* lives = catLives.get()) {
        lives->sceneObject().setActive(cat.isPlayable());
        lives->setText(getLivesText(cat));
    }
    if (cat.isPlayable()) {
        setShown(chooseButton, true);
        setShown(unlockInfoDisplay, false);
        return;
    }
    setShown(chooseButton, false);
    setShown(unlockInfoDisplay, true);
    if (gemCost) gemCost->setText(std::to_string(cat.gemCost));
    if (infCost) infCost->setText(std::to_string(cat.infCost));
}

void CatSelectSceneManager::disableButtons() {
    // Each by its own end of the roster: in a roster of two, the second cat is the last
    // and one past the first at once.
    setInteractable(prevButton, c > 0);
    setInteractable(nextButton, static_cast<size_t>(c) + 1 < catEntries.size());
}

// A missing picture is logged and comes back as null, and updateCurrentCatInfo passes that on to
// the image.
std::shared_ptr<Sprite> CatSelectSceneManager::getCatPowerIcon(const CatEntry& cat) {
    const std::string path = std::string(powerIconFolder) + std::string(powerCoinTypeName(cat.power)) + "@1x";
    auto icon = Resources::load<Sprite>(path);
    if (!icon) Log::warning("CatSelectSceneManager: power icon '" + path + "' is missing");
    return icon;
}

std::string CatSelectSceneManager::getAbilityText(const CatEntry& cat) { return CatAbility::getAbilityText(cat); }

std::string CatSelectSceneManager::getLivesText(const CatEntry& cat) const {
    if (cat.isInfinite) return std::string(translations->tr("Unlimited lives"));
    return translations->format(cat.livesLeft == 1 ? "{count} life" : "{count} lives",
                                {{"count", std::to_string(cat.livesLeft)}});
}

// Any msg but "gem" is worded as an inf price. english stays in a named variable because name is
// only a view, which would dangle if it pointed into a temporary.
std::string CatSelectSceneManager::getBuyQuestion(const CatEntry& cat, const std::string& msg) const {
    const std::string english = cat.displayName();
    const std::string_view name = translations->tr(english);
    if (msg == "gem")
        return translations->format(cat.gemCost == 1 ? "Buy {cat} for {count} gem?" : "Buy {cat} for {count} gems?",
                                    {{"cat", name}, {"count", std::to_string(cat.gemCost)}});
    return translations->format("Buy {cat} for {count} inf?", {{"cat", name}, {"count", std::to_string(cat.infCost)}});
}

// Sets the picture and idle state of the stage in view again from isPlayable, leaving skin and
// scenery alone. unlockCurrentCatDisplay plays only the cage animation and a sound, so the picture
// does not change there.
void CatSelectSceneManager::switchCatLockedSprite() {
    for (const Ref<CatDisplay>& stage : {catDisplayA, catDisplayB}) {
        if (stage && stage->onScreen) stage->setCatDisplay(currentlySelectedCat, false);
    }
}

void CatSelectSceneManager::unlockCurrentCatDisplay() {
    for (const Ref<CatDisplay>& stage : {catDisplayA, catDisplayB}) {
        if (stage && stage->onScreen) stage->unlockCatDisplay();
    }
    playOneShot("qz_sfx_cats_padlock");
}

void CatSelectSceneManager::OnNextButtonPressed() {
    // The question names the cat in view: its Yes must buy that one.
    if (!buyAsked_.empty()) return;
    if (static_cast<size_t>(c) == catEntries.size() - 1) {
        Log::info("CatSelectSceneManager: already at the last cat");
        return;
    }
    const std::shared_ptr<CatEntry>& next = catEntries[static_cast<size_t>(c) + 1];
    // A's flag alone decides which stage is in view. The flags change only when a slide completes,
    // so a press during a slide picks the same pair again: the waiting stage is dressed anew and
    // starts from the edge.
    CatDisplay& shown = catDisplayA->onScreen ? *catDisplayA : *catDisplayB;
    CatDisplay& waiting = catDisplayA->onScreen ? *catDisplayB : *catDisplayA;
    waiting.setCatDisplay(next, true);
    waiting.transform().setPosition(offScreenTargetVecR);
    EaseCatDisplays(shown, waiting, true);

    // c moves before the calls below, since the info, the buttons and the parallax read the new
    // index. The parallax also has to follow EaseCatDisplays, whose scrolltime it takes over.
    ++c;
    updateCurrentCatInfo();
    disableButtons();
    if (catSelectParallax) catSelectParallax->onSwitchCat(1);
    if (tapAudio) tapAudio->playRoundAudio();
}

// Mirror of OnNextButtonPressed: the waiting stage comes in from the left and the shown one leaves
// to the right.
void CatSelectSceneManager::OnPrevButtonsPressed() {
    // The question names the cat in view: its Yes must buy that one.
    if (!buyAsked_.empty()) return;
    if (c == 0) {
        Log::info("CatSelectSceneManager: already at the first cat");
        return;
    }
    const std::shared_ptr<CatEntry>& previous = catEntries[static_cast<size_t>(c) - 1];
    CatDisplay& shown = catDisplayA->onScreen ? *catDisplayA : *catDisplayB;
    CatDisplay& waiting = catDisplayA->onScreen ? *catDisplayB : *catDisplayA;
    waiting.setCatDisplay(previous, true);
    waiting.transform().setPosition(offScreenTargetVecL);
    EaseCatDisplays(shown, waiting, false);

    --c;
    updateCurrentCatInfo();
    disableButtons();
    if (catSelectParallax) catSelectParallax->onSwitchCat(-1);
    if (tapAudio) tapAudio->playRoundAudio();
}

// Needs the arriving stage already dressed and placed at its edge, as both callers do; it only
// slides it to the centre from there.
void CatSelectSceneManager::EaseCatDisplays(CatDisplay& currentOnScreen, CatDisplay& currentOffScreen,
                                            bool nextButtonPressed) {
    currentOnScreenTsfrm = currentOnScreen.sceneObject();
    currentOffScreenTsfrm = currentOffScreen.sceneObject();
    easeTarget = nextButtonPressed ? offScreenTargetVecL : offScreenTargetVecR;

    // A switch that is still under way is cut short: its stages start from where they are.
    Easing::Stop(EaseCoroutineA);
    Easing::Stop(EaseCoroutineB);
    decreaseScrollTime();

    const Ref<CatSelectSceneManager> self(*this);
    const Ref<CatDisplay> leaving(currentOnScreen);
    const Ref<CatDisplay> arriving(currentOffScreen);
    // Given to both slides, so it can run twice; it sets fixed values, and a second run right
    // after the first changes nothing. Setting scrolltime back to 1 ends the shortening that quick
    // presses build up.
    const auto completed = [self, leaving, arriving] {
        if (leaving) leaving->onScreen = false;
        if (arriving) arriving->onScreen = true;
        if (self) self->scrolltime = 1.0f;
    };
    // The callbacks keep these copies, not the members above, which the next switch overwrites.
    const Ref<SceneObject> outgoing(currentOnScreen.sceneObject());
    const Ref<SceneObject> incoming(currentOffScreen.sceneObject());
    EaseCoroutineA = Easing::EaseVector(
        outgoing->transform().position(), easeTarget, scrolltime, Ease::CubicIn,
        [outgoing](Vector3 p) {
            if (outgoing) outgoing->transform().setPosition(p);
        },
        completed);
    EaseCoroutineB = Easing::EaseVector(
        incoming->transform().position(), centreScreen, scrolltime, Ease::CubicIn,
        [incoming](Vector3 p) {
            if (incoming) incoming->transform().setPosition(p);
        },
        completed);
    dropInfoBox();
}

// The box goes down for half of scrolltime and up for the other half: with 0.5, each part takes
// 0.25. No handle of these eases is kept, so a later switch does not stop them and boxMoves_
// counts those under way. After two quick presses it is 2; the first return makes it 1 and the
// buttons stay off, the second makes it 0 and turns them on. Each drop must reach its decrement,
// or the panel stays unpressable.
void CatSelectSceneManager::dropInfoBox() {
    const Ref<SceneObject> box = infoBoxTransform;
    if (!box) {
        setUnlockDisplay();
        return;
    }
    const Vector3 from = box->transform().localPosition();
    infoBoxOffscreenTarget = {from.x, infoBoxDroppedY, 0.0f};
    // Until the box is back, its buttons would act on the new cat while it may still
    // show the last one's price.
    ++boxMoves_;
    setPanelPressable(false);
    const Ref<CatSelectSceneManager> self(*this);
    const auto place = [box](Vector3 p) {
        if (box) box->transform().setLocalPosition(p);
    };
    Easing::EaseVector(from, infoBoxOffscreenTarget, scrolltime * 0.5f, Ease::BackIn, place, [self, box, place] {
        if (!self || !box) return;
        self->setUnlockDisplay();
        Easing::EaseVector(box->transform().localPosition(), self->infoBoxStartPos, self->scrolltime * 0.5f,
                           Ease::BackOut, place, [self] {
                               // A later switch's drop may still be under way.
                               if (self && --self->boxMoves_ == 0) self->setPanelPressable(true);
                           });
    });
}

void CatSelectSceneManager::setPanelPressable(bool pressable) {
    for (const Ref<Button>& button : panelButtons) setInteractable(button, pressable);
}

// Halves scrolltime unless the result would be at or below the minimum. With a minimum of 0.2,
// repeated calls give 1, 0.5, 0.25, and there it stays, as 0.125 is too short.
void CatSelectSceneManager::decreaseScrollTime() {
    if (scrolltimemin < scrolltime * 0.5f) scrolltime *= 0.5f;
}

void CatSelectSceneManager::showShopPopover(const std::string& msg) {
    // What the player pressed with it in this frame was meant for the stage it covers.
    Input::takeFrame();
    setShown(shopPopover, true);
    if (msg == "gem") {
        setShown(shopPopoverGemImg, true);
        setShown(shopPopoverInfImg, false);
    } else if (msg == "inf") {
        setShown(shopPopoverGemImg, false);
        setShown(shopPopoverInfImg, true);
    }
    for (const Ref<Button>& button : shopPopoverButtons) setInteractable(button, true);
    if (shopPopoverAnimator) shopPopoverAnimator->play("shopPopoverScaleIn");
    playOneShot("qz_sfx_cats_notenough");
}

// The popover object stays active for the closing animation, so its buttons are turned off here to
// stop further presses.
void CatSelectSceneManager::hideShopPopover() {
    for (const Ref<Button>& button : shopPopoverButtons) setInteractable(button, false);
    if (shopPopoverAnimator) shopPopoverAnimator->play("shopPopoverScaleOut");
    playOneShot("qz_sfx_cats_notenoughdismiss");
}

void CatSelectSceneManager::onChooseButtonPressed() {
    // The title would fall back to the default cat, and the last choice would be lost.
    if (!currentlySelectedCat->isPlayable()) {
        Log::warning("CatSelectSceneManager: " + currentlySelectedCat->catId + " is locked and cannot be chosen");
        return;
    }
    // Stored before the scene is loaded, because catDisplayHomeScreen looks for this catId among
    // the records when it is created.
    profile->setCatSkin(currentlySelectedCat->catId);
    SceneManager::loadScene("GameScene");
    playOneShot(currentlySelectedCat->isDog ? "qz_sfx_cats_selectDOG" : "qz_sfx_title_play_press");
}

// msg must not be empty: buyAsked_ holds the currency for the Yes button and, by being non-empty,
// also stops browsing, so that question and purchase concern the same cat.
void CatSelectSceneManager::showBuyPopover(const std::string& msg) {
    buyAsked_ = msg;
    setShown(buyPopover, true);
    if (buyPopoverText) buyPopoverText->setText(getBuyQuestion(*currentlySelectedCat, msg));
    setShown(buyPopoverGemImg, msg == "gem");
    setShown(buyPopoverInfImg, msg == "inf");
    for (const Ref<Button>& button : buyPopoverButtons) setInteractable(button, true);
    if (buyPopoverAnimator) buyPopoverAnimator->play("buyPopoverScaleIn");
}

void CatSelectSceneManager::hideBuyPopover() {
    buyAsked_.clear();
    for (const Ref<Button>& button : buyPopoverButtons) setInteractable(button, false);
    if (buyPopoverAnimator) buyPopoverAnimator->play("buyPopoverScaleOut");
}

// Having exactly the price is enough: with a cost of 10, a total of 10 opens the question and 9
// opens the shop popover.
void CatSelectSceneManager::onSpendGemsButtonPressed() {
    if (profile->totalGems() < currentlySelectedCat->gemCost) {
        showShopPopover("gem");
        return;
    }
    showBuyPopover("gem");
}

void CatSelectSceneManager::onSpendInfButtonPressed() {
    if (profile->totalInf() < currentlySelectedCat->infCost) {
        showShopPopover("inf");
        return;
    }
    showBuyPopover("inf");
}

void CatSelectSceneManager::onConfirmBuyButtonPressed() {
    // Copied first because hideBuyPopover empties it. With no question open the text is empty and
    // neither purchase runs, so a second Yes buys nothing.
    const std::string asked = buyAsked_;
    hideBuyPopover();
    if (asked == "gem") buyWithGems();
    if (asked == "inf") buyWithInf();
}

void CatSelectSceneManager::onCancelBuyButtonPressed() { hideBuyPopover(); }

void CatSelectSceneManager::buyWithGems() {
    // Checked again: the totals may have changed while the question was up.
    if (profile->totalGems() < currentlySelectedCat->gemCost) {
        showShopPopover("gem");
        return;
    }
    // The file decides, not what this copy last read: another copy may have spent the gems.
    if (!ShopManager::spendGemsOnCat(*profile, *currentlySelectedCat)) {
        if (hud) hud->updateHud();
        // The totals are compared again after the refusal: only a shortage leads to the shop
        // popover, and any other refusal ends here without one.
        if (profile->totalGems() < currentlySelectedCat->gemCost) showShopPopover("gem");
        return;
    }
    if (hud) hud->updateHud();
    setUnlockDisplay();
    unlockCurrentCatDisplay();
}

// Follows the steps of buyWithGems with the inf total and price, including the second comparison
// after a refusal.
void CatSelectSceneManager::buyWithInf() {
    if (profile->totalInf() < currentlySelectedCat->infCost) {
        showShopPopover("inf");
        return;
    }
    if (!ShopManager::spendInfOnCat(*profile, *currentlySelectedCat)) {
        if (hud) hud->updateHud();
        if (profile->totalInf() < currentlySelectedCat->infCost) showShopPopover("inf");
        return;
    }
    if (hud) hud->updateHud();
    unlockCurrentCatDisplay();
    setUnlockDisplay();
}

void CatSelectSceneManager::onDismissShopPopoverButtonPressed() { hideShopPopover(); }

void CatSelectSceneManager::onToShopButtonPressed() { SceneManager::loadScene("ShopScene"); }

void CatSelectSceneManager::playOneShot(const char* clipName) {
    if (catSelectAudio) catSelectAudio->playOneShot(clipName);
}

} // namespace jp
