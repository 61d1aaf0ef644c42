#include "scenes/SceneHud.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Hud.h"
#include "platform/animation/AnimationClip.h"
#include "platform/ui/Canvas.h"
#include "platform/animation/Animator.h"
#include "platform/ui/GameAreaFill.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

constexpr Vector2 counterSize{300.0f, 100.0f};
constexpr Vector2 iconSize{110.0f, 110.0f};
constexpr const char* counterNames[] = {"Coin Counter", "Gem Counter", "Inf Counter"};

struct Counter {
    Text& count;
    SceneObject& icon;
};

// One counter: a pill with its currency's icon on the left end and the number after it.
Counter counter(SceneObject& parent, const char* name, const char* iconPath, Vector2 anchor, Vector2 position) {
    SceneObject& pill = SceneWidgets::child(parent, name, anchor, position, counterSize);
    SceneWidgets::picture(pill, "ui/hud_pill@1x");
    SceneObject& icon = SceneWidgets::child(pill, std::string(name) + " Icon", {0.0f, 0.5f}, {-20.0f, 0.0f}, iconSize);
    SceneWidgets::picture(icon, iconPath);
    SceneObject& number = SceneObject::create(std::string(name) + " Count", &pill);
    RectTransform& numberRect = SceneWidgets::fill(number);
    numberRect.setSizeDelta({-110.0f, 0.0f});
    numberRect.setAnchoredPosition({40.0f, 2.0f});
    Text& text = SceneWidgets::words(number, "0", 52, Colour::white(), true, HorizontalAlign::Left);
    // Totals run into the tens of thousands: room for six digits from the first draw.
    text.makeRoomFor("000000");
    return {text, icon};
}

} // namespace

void SceneHud::addShopStates(Animator& hud) {
    // Fades only, as in the main scene: the icons' bursts are placed in the world.
    auto shop = std::make_shared<AnimationClip>("HudShop", 0.3f);
    const std::vector<AnimationTrack<Colour>::Key> fadeIn{{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}}, {0.3f, Colour::white()}};
    for (const char* name : counterNames) {
        const std::string path = std::string("Counters/") + name;
        shop->keyColour(path, fadeIn)
            .keyColour(path + "/" + name + " Icon", fadeIn)
            .keyColour(path + "/" + name + " Count", fadeIn)
            .keyActive(path, {{0.0f, true}});
    }
    hud.addState("HudShop", shop);
    hud.addAnyStateTransition("HudShop", "toShop");
}

SceneHud::Counters SceneHud::counters(SceneObject& hud) {
    SceneObject& group = SceneObject::create("Counters", &hud);
    SceneWidgets::fill(group);
    // Up in the top jaw's gum on every screen shape, clear of the teeth.
    group.addComponent<GameAreaFill>();
    const Counter coins = counter(group, counterNames[0], "ui/icon_coin@1x", {0.0f, 1.0f}, {60.0f, -40.0f});
    const Counter gems = counter(group, counterNames[1], "ui/icon_gem@1x", {0.0f, 1.0f}, {400.0f, -40.0f});
    const Counter inf = counter(group, counterNames[2], "ui/icon_inf@1x", {1.0f, 1.0f}, {-40.0f, -40.0f});
    return {coins.count, gems.count, inf.count, coins.icon, gems.icon};
}

Hud& SceneHud::shopHud(PlayerProfileData& profile) {
    SceneObject& object = SceneObject::create("HUD");
    object.addComponent<Canvas>().setSortingOrder(10);
    const Counters shown = counters(object);
    Hud& hud = object.addComponent<Hud>();
    hud.profile = &profile;
    Animator& animator = object.addComponent<Animator>();
    addShopStates(animator);
    hud.coinsCollectedText = shown.coins;
    hud.gemsCollectedText = shown.gems;
    hud.infCollectedText = shown.inf;
    hud.hudAnimator = animator;
    return hud;
}

} // namespace jp
