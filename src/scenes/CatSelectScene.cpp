/*
 * Registers the cat-selection scene and builds it when the engine asks for it. The build first
 * fills the manager with the roster, the profile and the translations, because later steps read
 * them from it. It then creates the world, the canvases and the sounds through the builder, and
 * connects the buttons to the manager's methods. The keyboard object comes last, since its
 * components refer to buttons and popovers that must exist by then.
 */
#include "scenes/CatSelectScene.h"

#include <string>

#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "catselect/CatDisplay.h"
#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "catselect/CatSelectSceneManager.h"
#include "core/Hud.h"
#include "effects/backButtonBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/base/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "catselect/SwipeDetector.h"
#include "profile/PlayerProfileData.h"
#include "menus/BackKey.h"
#include "scenes/CatSelectSceneBuilder.h"
#include "scenes/GameServices.h"
#include "scenes/SceneHud.h"
#include "menus/FocusKeys.h"
#include "menus/MuteKey.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

using Builder = CatSelectSceneBuilder;

// A swipe is a stroke of an eighth of the screen's width.
constexpr float swipeShare = 0.125f;

// The index of the chosen cat in the roster; the first cat when none matches.
int chosenIndex(const CatSelectSceneManager& manager) {
    // Reads the manager's profile and catEntries, so both must be set before the call. With ids
    // "ginger" and "tabby" and "tabby" chosen, the result is 1; an empty roster gives 0 as well.
    const std::string chosen = manager.profile->getCatSkin();
    for (size_t i = 0; i < manager.catEntries.size(); ++i) {
        if (manager.catEntries[i]->catId == chosen) return static_cast<int>(i);
    }
    return 0;
}

// T is deduced from both the target and the action, so the action must be declared in the target's
// own class; one inherited from a base does not compile.
template <class T>
void onClick(Button& button, T& target, void (T::*action)()) {
    // The listener holds a Ref and looks the target up at each click, so a click after the target
    // is gone does nothing.
    button.onClick().add([ref = Ref<T>(target), action] {
        if (T* t = ref.get()) (t->*action)();
    });
}

void bindButtons(CatSelectSceneManager& manager, const Builder::Ui& ui, const Builder::Popover& popover) {
    using M = CatSelectSceneManager;
    // Back goes to its own behaviour on the button; the other clicks bound here go to the manager.
    onClick(ui.back, ui.backBehaviour, &backButtonBehaviour::backButtonPress);
    onClick(ui.prev, manager, &M::OnPrevButtonsPressed);
    onClick(ui.next, manager, &M::OnNextButtonPressed);
    onClick(ui.choose, manager, &M::onChooseButtonPressed);
    onClick(ui.spendGems, manager, &M::onSpendGemsButtonPressed);
    onClick(ui.spendInf, manager, &M::onSpendInfButtonPressed);
    onClick(popover.toShop, manager, &M::onToShopButtonPressed);
    onClick(popover.dismiss, manager, &M::onDismissShopPopoverButtonPressed);
}

} // namespace

void CatSelectScene::registerScene(const GameServices& services) {
    // The lambda keeps its own copy of the services, so the caller's object need not exist any
    // more when the scene is built.
    SceneManager::registerScene(sceneName, [services] { build(services); });
}

void CatSelectScene::build(const GameServices& services) {
    SceneObject& camera = Builder::camera();
    CatSelectSceneManager& manager = Builder::manager(camera);
    manager.catEntries = services.roster.cats();
    // The manager keeps bare pointers to the translations and the profile, so both must outlive
    // the scene's objects.
    manager.translations = &services.translations;
    manager.profile = &services.profile;
    manager.c = chosenIndex(manager);
    // Before the canvases: a touch it takes for a swipe must reach no button.
    SwipeDetector& swipes = SceneObject::create("Swipe Detector").addComponent<SwipeDetector>();
    swipes.catSelectSceneManager = manager;
    // Measured once, during the build: a screen 1080 pixels wide gives a trigger of 135 pixels.
    swipes.swipeTriggerPoint = swipeShare * static_cast<float>(Screen::width());
    Builder::parallax(manager, static_cast<int>(manager.catEntries.size()));
    Builder::stages(manager, services.roster);
    const Builder::Ui ui = Builder::ui(manager);
    const Builder::Popover popover = Builder::popover(manager);
    const Builder::Question question = Builder::buyQuestion(manager);
    // The HUD is a separate piece, built from the same profile that the manager spends from.
    manager.hud = SceneHud::shopHud(services.profile);
    const Builder::Sounds sounds = Builder::sounds(services.profile);
    manager.catSelectAudio = sounds.effects;
    manager.tapAudio = sounds.taps;
    bindButtons(manager, ui, popover);
    onClick(question.yes, manager, &CatSelectSceneManager::onConfirmBuyButtonPressed);
    onClick(question.no, manager, &CatSelectSceneManager::onCancelBuyButtonPressed);

    SceneObject& keyboard = SceneObject::create("Keyboard");
    BackKey& backKey = keyboard.addComponent<BackKey>();
    backKey.backButton = ui.back;
    backKey.overlays = {{question.shown, question.no}, {popover.shown, popover.dismiss}};
    // Choose is the main button; a locked cat's prices stand in for it.
    FocusKeys& focus = keyboard.addComponent<FocusKeys>();
    // The list holds pointers so that the comparison can tell the buttons apart: the round browse
    // buttons ask for a different focus ring from the wide ones.
    for (Button* button : {&ui.choose, &ui.spendGems, &ui.spendInf, &ui.next, &ui.prev}) {
        focus.focus.add(*button, SceneWidgets::focusRing(*button, button == &ui.next || button == &ui.prev));
    }
    // Back is round like the browse buttons, so it takes the same kind of ring.
    focus.focus.add(ui.back, SceneWidgets::focusRing(ui.back, true));
    focus.leftButton = ui.prev;
    focus.rightButton = ui.next;
    focus.overlays = {popover.shown, question.shown};
    // One list serves both overlays: first the two buttons of the shop popover, then the two of
    // the purchase question.
    focus.overlayFocus.add(popover.toShop, SceneWidgets::focusRing(popover.toShop));
    focus.overlayFocus.add(popover.dismiss, SceneWidgets::focusRing(popover.dismiss));
    focus.overlayFocus.add(question.yes, SceneWidgets::focusRing(question.yes));
    focus.overlayFocus.add(question.no, SceneWidgets::focusRing(question.no));
    keyboard.addComponent<MuteKey>().profile = &services.profile;
}

} // namespace jp
