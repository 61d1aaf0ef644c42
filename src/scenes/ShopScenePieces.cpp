/*
 * Assembles the selling parts of a scene as objects with their components, and links them by
 * reference. The popover has to exist before the sales desk, which shows outcomes in it, and the
 * desk before the offer cards, whose buy buttons point at its manager. Texts start empty and
 * pictures start with a placeholder or none, since the display components receive references to
 * them along with the sprites to choose from. The catalogue, profile and translations come from
 * the caller's services and are used by address in several places, so they must outlive the scene.
 */
#include "scenes/ShopSceneBuilder.h"

#include <string>

#include "core/GameController.h"
#include "core/Hud.h"
#include "effects/backButtonBehaviour.h"
#include "shop/buttonClickBehaviour.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "shop/AdPlayer.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"
#include "shop/ShopPopover.h"
#include "shop/ShopSceneManager.h"
#include "shop/resetShopPopoverAnimation.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr Colour ink = Colour::fromBytes(0x2b, 0x2d, 0x42);
constexpr Colour gold = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr Colour soft{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Colour shade{0.06f, 0.08f, 0.2f, 0.6f};
// The same colour as the shade at zero alpha, so a fade between the two changes the opacity and
// not the hue.
constexpr Colour clearShade{0.06f, 0.08f, 0.2f, 0.0f};

// Paths below the popover's animator.
constexpr const char* panelPath = "Popover Panel";
// Both paths are also the names popover() gives these objects, directly below the animator's own
// object. Renaming or nesting one without the other would leave the clips without their target.
constexpr const char* backdropPath = "Popover Backdrop";

// Builds the two clips and registers them under the names ShopPopover declares. The reset
// component must already exist, because the closing clip keeps a reference to it.
void addPopoverStates(Animator& animator, resetShopPopoverAnimation& reset) {
    // In: the panel pops up from nothing with a small overshoot while the shade falls.
    auto in = std::make_shared<AnimationClip>(ShopPopover::scaleInState, 0.3f);
    // The single key at the centre matters from the second show on: the closing clip leaves the
    // panel 1400 to the right, and this brings it back.
    in->keyPosition(panelPath, {{0.0f, {}}})
        .keyScale(panelPath, {{0.0f, {0.2f, 0.2f, 1.0f}}, {0.2f, {1.06f, 1.06f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}})
        .keyColour(backdropPath, {{0.0f, clearShade}, {0.2f, shade}});
    // Out: it slides off to the right, then the popover hides until the next show.
    auto out = std::make_shared<AnimationClip>(ShopPopover::slideOutState, 0.3f);
    const Ref<resetShopPopoverAnimation> hide(reset);
    // 1400 carries the 960 wide panel out of view: its left edge starts 480 left of the centre and
    // ends 920 right of it, beyond the 540 of half a 1080 wide canvas. The event sits at the
    // clip's full length, so the popover hides when the slide is over.
    out->keyPosition(panelPath, {{0.0f, {}}, {0.3f, {1400.0f, 0.0f, 0.0f}}})
        .keyScale(panelPath, {{0.0f, {1.0f, 1.0f, 1.0f}}})
        .keyColour(backdropPath, {{0.0f, shade}, {0.3f, clearShade}})
        .addEvent(0.3f, [hide] {
            if (hide) hide->resetShopPopover();
        });
    animator.addState(ShopPopover::scaleInState, in);
    animator.addState(ShopPopover::slideOutState, out);
}

} // namespace

// The canvas, the popover, its animator and the reset component share the root object, while
// everything visible hangs below it. The OK button starts the dismissal through ShopPopover rather
// than hiding the object itself.
ShopPopover& ShopSceneBuilder::popover(const GameServices& services) {
    SceneObject& root = SceneObject::create("Shop Popover");
    root.addComponent<Canvas>().setSortingOrder(popoverOrder);
    SceneObject& backdrop = SceneObject::create(backdropPath, &root);
    SceneWidgets::fill(backdrop);
    // It catches every touch: nothing under the popover takes a press while it is up.
    backdrop.addComponent<Image>().setColour(shade);

    SceneObject& panel = SceneWidgets::child(root, panelPath, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 820.0f});
    SceneWidgets::picture(panel, "shop/popover@1x");
    SceneObject& picture =
        SceneWidgets::child(panel, "Popover Picture", {0.5f, 1.0f}, {-70.0f, -70.0f}, {220.0f, 220.0f});
    Image& pictureImage = SceneWidgets::picture(picture, "ui/icon_gem@1x");
    pictureImage.setPreserveAspect(true);
    // Picture and quantity meet edge to edge: the picture spans -180 to 40 from the panel's centre
    // line and this text 40 to 280. Both have their middle 180 below the panel's top, and the left
    // alignment starts the number right beside the picture.
    SceneObject& quantity =
        SceneWidgets::child(panel, "Popover Quantity", {0.5f, 1.0f}, {160.0f, -110.0f}, {240.0f, 140.0f});
    Text& quantityText = SceneWidgets::words(quantity, "", 110, gold, true, HorizontalAlign::Left);
    SceneObject& text = SceneWidgets::child(panel, "Popover Text", {0.5f, 0.5f}, {0.0f, -30.0f}, {880.0f, 260.0f});
    Text& boxText = SceneWidgets::words(text, "", 44, Colour::white(), false);

    SceneObject& close =
        SceneWidgets::child(panel, "Popover Close Button", {0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 150.0f});
    Button& closeButton = SceneWidgets::button(close, "ui/button@1x", "OK", 72, Colour::white());
    SceneWidgets::pressFeedback(closeButton);

    ShopPopover& popover = root.addComponent<ShopPopover>();
    resetShopPopoverAnimation& reset = root.addComponent<resetShopPopoverAnimation>();
    Animator& animator = root.addComponent<Animator>();
    // Comes after the reset component is added, since the closing clip's event refers to it.
    addPopoverStates(animator, reset);
    popover.popoverAnimator = animator;
    popover.boxText = boxText;
    popover.itemImage = pictureImage;
    popover.quantityText = quantityText;
    popover.gemSpr = SceneWidgets::sprite("ui/icon_gem@1x");
    popover.keySpr = SceneWidgets::sprite("ui/icon_inf@1x");
    popover.coinSpr = SceneWidgets::sprite("ui/icon_coin@1x");
    popover.supportEmail = services.catalogue.supportEmail();
    popover.translations = &services.translations;
    const Ref<ShopPopover> target(popover);
    // The click holds a Ref and tests it, so it does nothing once the popover is gone.
    closeButton.onClick().add([target] {
        if (target) target->dismiss();
    });
    return popover;
}

// Manager and advert player live on one object and point at each other, so that a sale can start
// an advert and the advert can report back.
ShopSceneManager& ShopSceneBuilder::salesDesk(const GameServices& services, Hud& hud, ShopPopover& popover,
                                               GameState* state) {
    SceneObject& object = SceneObject::create("Shop Manager");
    ShopSceneManager& manager = object.addComponent<ShopSceneManager>();
    manager.profile = &services.profile;
    AdPlayer& adPlayer = object.addComponent<AdPlayer>();
    adPlayer.profile = &services.profile;
    manager.hud = hud;
    manager.shopPopover = popover;
    manager.errorItem = services.catalogue.errorItem();
    manager.adPlayer = adPlayer;
    adPlayer.adverts = &services.adverts;
    adPlayer.roster = &services.roster;
    adPlayer.shopSceneManager = manager;
    // May be null, in scenes where no game is played.
    adPlayer.state = state;
    return manager;
}

// The item must not be null: its asset name is read at once and goes into the names of the card
// and its buy button, so offers in one list need distinct asset names to be found by name.
ShopItemRef& ShopSceneBuilder::offerCard(const GameServices& services, SceneObject& parent,
                                         const std::shared_ptr<ShopItem>& item, ShopSceneManager& manager,
                                         Vector2 position) {
    const std::string& name = item->assetName;
    SceneObject& card = SceneWidgets::child(parent, "Offer " + name, {0.5f, 1.0f}, position, offerSize);
    SceneWidgets::picture(card, "shop/card@1x");

    SceneObject& picture = SceneWidgets::child(card, "Offer Picture", {0.0f, 0.5f}, {40.0f, 10.0f}, {180.0f, 180.0f});
    Image& pictureImage = picture.addComponent<Image>();
    pictureImage.setPreserveAspect(true);
    // The amount sits on the picture's corner like a badge.
    SceneObject& amount = SceneWidgets::child(card, "Offer Quantity", {0.0f, 0.0f}, {150.0f, 30.0f}, {120.0f, 80.0f});
    // The picture covers 40 to 220 across and 70 to 250 up from the card's bottom, the badge 150
    // to 270 and 30 to 110, so they overlap at the picture's lower right corner.
    SceneWidgets::picture(amount, "shop/badge@1x");
    SceneObject& amountText = SceneObject::create("Offer Quantity Text", &amount);
    SceneWidgets::fill(amountText).setAnchoredPosition({0.0f, 2.0f});
    Text& quantityText = SceneWidgets::words(amountText, "", 52, ink, true);

    SceneObject& title = SceneWidgets::child(card, "Offer Title", {0.0f, 1.0f}, {260.0f, -26.0f}, {700.0f, 70.0f});
    Text& titleText = SceneWidgets::words(title, "", 58, Colour::white(), true, HorizontalAlign::Left);
    SceneObject& explanation =
        SceneWidgets::child(card, "Offer Explanation", {0.0f, 1.0f}, {260.0f, -96.0f}, {700.0f, 50.0f});
    Text& explanationText = SceneWidgets::words(explanation, "", 40, soft, false, HorizontalAlign::Left);

    // Measured from the card's top, the title takes 26 to 96, the explanation 96 to 146 and this
    // button 162 to 274, which leaves 16 between text and button. A taller button or another line
    // of text has to fit in the card's 300.
    SceneObject& buy = SceneWidgets::child(card, "Buy " + name, {1.0f, 0.0f}, {-30.0f, 26.0f}, {380.0f, 112.0f});
    // The icon path must not be empty even though the display has its own currency sprites:
    // without it no "Icon" child is made, and the lookup further down would have nothing to find.
    Button& buyButton = SceneWidgets::button(buy, "ui/button@1x", "", 40, Colour::white(), "ui/icon_coin@1x");
    SceneWidgets::pressFeedback(buyButton);
    buttonClickBehaviour& click = buy.addComponent<buttonClickBehaviour>();
    click.buttonType = buttonClickBehaviour::ButtonType::shop;
    // The buy button gets no click listener here; this component carries the kind of button and
    // the manager.
    click.shopSceneManager = manager;

    ShopItemRef& display = card.addComponent<ShopItemRef>();
    display.shopItem = item;
    display.translations = &services.translations;
    display.title = titleText;
    display.quantity = quantityText;
    display.description = explanationText;
    // "Label", and "Icon" below, are the child names SceneWidgets::button() uses. The results are
    // used without a check, so the names must change together.
    display.price = *buy.findChild("Label")->getComponent<Text>();
    display.itemImage = pictureImage;
    display.currencyTypeImage = *buy.findChild("Icon")->getComponent<Image>();
    display.gemSprite = SceneWidgets::sprite("ui/icon_gem@1x");
    display.coinSprite = SceneWidgets::sprite("ui/icon_coin@1x");
    display.adSprite = SceneWidgets::sprite("shop/icon_ad@1x");
    display.freeSprite = SceneWidgets::sprite("shop/icon_free@1x");
    return display;
}

Button& ShopSceneBuilder::backButton(SceneObject& parent, PlayerProfileData& profile) {
    SceneObject& back = SceneWidgets::child(parent, "Back Button", {0.0f, 1.0f}, {40.0f, -180.0f}, {170.0f, 150.0f});
    SceneWidgets::picture(back, "ui/button_round@1x");
    Button& button = back.addComponent<Button>();
    SceneObject& icon = SceneObject::create("Back Icon", &back);
    // Insets the icon by 35 at the sides and 30 above and below, leaving 100 x 90 of the 170 x 150
    // face.
    SceneWidgets::fill(icon).setSizeDelta({-70.0f, -60.0f});
    Image& iconImage = SceneWidgets::picture(icon, "ui/icon_back@1x");
    iconImage.setPreserveAspect(true);
    SceneWidgets::pressFeedback(button);

    AudioSource& click = back.addComponent<AudioSource>();
    // A missing sound gives a null clip and a warning, and the button is still built.
    click.setClip(SceneWidgets::clip("sound/sfx/back_click"));
    backButtonBehaviour& behaviour = back.addComponent<backButtonBehaviour>();
    behaviour.profile = &profile;
    const Ref<backButtonBehaviour> target(behaviour);
    button.onClick().add([target] {
        if (target) target->backButtonPress();
    });
    return button;
}

} // namespace jp
