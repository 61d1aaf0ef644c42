#include "scenes/GameSceneBuilder.h"

#include <string>

#include "core/uiParticleSpawner.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "core/GameOverSummary.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// The takings in the colours of their counters' icons.
constexpr Colour gold = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr Colour cyan = Colour::fromBytes(0x5e, 0xf0, 0xff);

// One of the takings: its icon, then its count.
Text& taking(SceneObject& row, const std::string& name, float x, const char* icon, Colour colour) {
    SceneObject& picture = SceneWidgets::child(row, name + " Icon", {0.0f, 0.5f}, {x, 0.0f}, {64.0f, 64.0f});
    SceneWidgets::picture(picture, icon).setPreserveAspect(true);
    SceneObject& count = SceneWidgets::child(row, name + " Count", {0.0f, 0.5f}, {x + 76.0f, 0.0f}, {150.0f, 80.0f});
    Text& text = SceneWidgets::words(count, "0", 56, colour, true, HorizontalAlign::Left);
    text.makeRoomFor("00000");
    return text;
}

// Gold sparks flying out of the banner, in every direction.
Template bannerBurst() {
    GameSceneBuilder::BurstLook look;
    look.spritePath = "particles/star@1x";
    look.colour = gold;
    look.endColour = {1.0f, 1.0f, 1.0f, 0.0f};
    look.count = 28;
    look.speed = {3.0f, 6.5f};
    look.lifetime = {0.6f, 1.1f};
    look.size = {0.2f, 0.4f};
    look.gravity = {0.0f, -4.0f};
    return GameSceneBuilder::burst("New Best Burst", look);
}

} // namespace

void GameSceneBuilder::gameOverSummary(GameOverSummary& summary) {
    SceneObject& panel = summary.sceneObject();
    // Under the lives line: "Score 16", then the game's coins and gems by their icons.
    SceneObject& row = SceneWidgets::child(panel, "Game Summary", {0.5f, 1.0f}, {0.0f, -270.0f}, {820.0f, 80.0f});
    SceneObject& score = SceneWidgets::child(row, "Game Score", {0.0f, 0.5f}, {10.0f, 0.0f}, {360.0f, 80.0f});
    Text& scoreText = SceneWidgets::words(score, "Score 0", 56, Colour::white(), true, HorizontalAlign::Left);
    scoreText.makeRoomFor("Score 00000");
    summary.scoreText = scoreText;
    summary.coinsText = taking(row, "Game Coins", 390.0f, "ui/icon_coin@1x", gold);
    summary.gemsText = taking(row, "Game Gems", 610.0f, "ui/icon_gem@1x", cyan);

    // Above the panel, pivoted on its middle so that it pops in from there.
    SceneObject& banner =
        SceneWidgets::child(panel, "New Best Banner", {0.5f, 1.0f}, {0.0f, 85.0f}, {560.0f, 120.0f});
    banner.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
    SceneWidgets::picture(banner, "ui/button_orange@1x");
    SceneObject& words = SceneObject::create("New Best Text", &banner);
    SceneWidgets::fill(words).setAnchoredPosition({0.0f, 4.0f});
    SceneWidgets::words(words, "New best!", 68, Colour::white());
    uiParticleSpawner& burst = banner.addComponent<uiParticleSpawner>();
    burst.cam = summary.cam;
    burst.rescomp = summary.fitting;
    burst.particlesToSpawn = bannerBurst();
    banner.setActive(false);
    summary.newBestBanner = banner;
    summary.bestBurst = burst;
}

} // namespace jp
