#include "scenes/ShopScene.h"

#include "core/Hud.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "menus/FocusKeys.h"
#include "scenes/GameSceneBuilder.h"
#include "menus/MuteKey.h"
#include "scenes/GameServices.h"
#include "scenes/SceneHud.h"
#include "scenes/SceneWidgets.h"
#include "menus/ShopKeys.h"
#include "scenes/ShopSceneBuilder.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "shop/ShopPopover.h"
#include "shop/ShopSceneManager.h"

namespace jp {

namespace {

// The sky is the main scene's, as wide as the widest game area the window allows.
constexpr float worldWidth = 9.6f;
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
// Below the header band; the list reaches down to the screen's bottom edge.
constexpr float headerHeight = 430.0f;
constexpr float listMargin = 30.0f;
constexpr float offerSpacing = 24.0f;

// The band over the top of the list: the back button and the title. It reaches well
// above the canvas, so that on tall screens the list never shows above it.
Button& header(PlayerProfileData& profile) {
    SceneObject& root = SceneObject::create("Shop Header Canvas");
    root.addComponent<Canvas>().setSortingOrder(ShopSceneBuilder::headerOrder);
    SceneObject& band = SceneWidgets::child(root, "Shop Header", {0.5f, 1.0f}, {0.0f, 600.0f},
                                            {Canvas::referenceWidth * 2.0f, headerHeight + 600.0f});
    SceneWidgets::picture(band, "shop/header@1x");
    SceneObject& title = SceneWidgets::child(band, "Shop Title", {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 160.0f});
    SceneWidgets::words(title, "Shop", 120, cream);
    SceneObject& buttons = SceneWidgets::child(root, "Header Buttons", {0.5f, 0.5f}, {0.0f, 0.0f},
                                               {Canvas::referenceWidth, Canvas::referenceHeight});
    return ShopSceneBuilder::backButton(buttons, profile);
}

// The stacked offers, one display per stocked offer, in a viewport the finger drags.
ScrollView& offerList(const GameServices& services, ShopSceneManager& manager) {
    SceneObject& root = SceneObject::create("Shop UI");
    root.addComponent<Canvas>().setSortingOrder(ShopSceneBuilder::listOrder);
    SceneObject& viewport = SceneObject::create("Offer List Viewport", &root);
    RectTransform& viewportRect = SceneWidgets::fill(viewport);
    viewportRect.setSizeDelta({0.0f, -(headerHeight + listMargin)});
    viewportRect.setAnchoredPosition({0.0f, -(headerHeight + listMargin) * 0.5f});

    const auto& offers = services.catalogue.stocked();
    const float pitch = ShopSceneBuilder::offerSize.y + offerSpacing;
    const float height = pitch * static_cast<float>(offers.size()) + listMargin;
    SceneObject& list = SceneWidgets::child(viewport, "Offer List", {0.5f, 1.0f}, {0.0f, 0.0f},
                                            {ShopSceneBuilder::offerSize.x, height});
    for (size_t i = 0; i < offers.size(); ++i) {
        ShopSceneBuilder::offerCard(services, list, offers[i], manager, {0.0f, -pitch * static_cast<float>(i)});
    }
    ScrollView& scroll = viewport.addComponent<ScrollView>();
    scroll.content = *list.getComponent<RectTransform>();
    return scroll;
}

} // namespace

void ShopScene::registerScene(const GameServices& services) {
    SceneManager::registerScene(sceneName, [services] { build(services); });
}

void ShopScene::build(const GameServices& services) {
    GameSceneBuilder::camera();
    GameSceneBuilder::background(worldWidth);
    Hud& counters = SceneHud::shopHud(services.profile);
    ShopPopover& popover = ShopSceneBuilder::popover(services);
    ShopSceneManager& manager = ShopSceneBuilder::salesDesk(services, counters, popover, nullptr);
    ScrollView& offers = offerList(services, manager);
    Button& back = header(services.profile);

    SceneObject& keyboard = SceneObject::create("Keyboard");
    ShopKeys& keys = keyboard.addComponent<ShopKeys>();
    keys.popover = popover;
    keys.backButton = back;
    keyboard.addComponent<MuteKey>().profile = &services.profile;
    // The offers' buy buttons top to bottom, then back; the popover's OK over them.
    FocusKeys& focus = keyboard.addComponent<FocusKeys>();
    for (Button* buy : offers.sceneObject().getComponentsInChildren<Button>(true)) {
        focus.focus.add(*buy, SceneWidgets::focusRing(*buy));
    }
    focus.focus.add(back, SceneWidgets::focusRing(back, true));
    focus.scroll = offers;
    focus.overlays = {popover.sceneObject()};
    if (SceneObject* ok = popover.sceneObject().findChild("Popover Panel/Popover Close Button")) {
        if (Button* button = ok->getComponent<Button>()) focus.overlayFocus.add(*button, SceneWidgets::focusRing(*button));
    }
}

} // namespace jp
