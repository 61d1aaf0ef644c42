#include <gtest/gtest.h>

#include <string>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "cats/SpriteQuality.h"
#include "core/GameController.h"
#include "pickups/PatternStateWiring.h"
#include "pickups/PickupKind.h"
#include "pickups/PickupTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"
#include "platform/engine/Template.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/ShopScene.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"

namespace jp {
namespace {

// The build makes only the picture qualities that assets/art/qualities.txt lists. A
// picture drawn at a quality left out of it is missing in the built assets (the build
// deletes what it no longer makes), and these walks through the real content find it:
// a missing sprite is warned of by whoever wanted it, or at least noted as
// "Resources: no sprite at".
class ShippedPicturesTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    ShippedPicturesTest() { ShopScene::registerScene(services()); }

    void expectNothingMissing(const std::string& where) {
        for (const auto& line : log().lines()) {
            const bool missing = line.text.find("no sprite at") != std::string::npos ||
                                 line.text.find("Asset not found") != std::string::npos ||
                                 line.text.find("missing") != std::string::npos;
            EXPECT_FALSE(line.level == LogLevel::Warning || line.level == LogLevel::Error || missing)
                << where << ": " << line.text;
        }
        log().clear();
    }
};

// Every picture content names: each cat's faces, each shop item's picture at the quality
// the shop draws and at 1x as the game-over offer bar draws it.
TEST_F(ShippedPicturesTest, EveryPictureTheContentNamesIsBuiltAtEveryQualityDrawn) {
    ASSERT_TRUE(open());
    ASSERT_FALSE(Engine::current().owned<CatRoster>().cats().empty());
    for (const auto& cat : Engine::current().owned<CatRoster>().cats()) {
        SCOPED_TRACE(cat->catId);
        EXPECT_NE(cat->getCatPic(), nullptr) << cat->catPicPath;
        EXPECT_NE(cat->getCatLockedPic(), nullptr);
    }
    ASSERT_FALSE(Engine::current().owned<ShopCatalogue>().items().empty());
    for (const auto& item : Engine::current().owned<ShopCatalogue>().items()) {
        if (item->itemImagePath.empty()) continue;
        SCOPED_TRACE(item->itemImagePath);
        EXPECT_NE(Resources::load<Sprite>(item->itemImagePath), nullptr);
        EXPECT_NE(Resources::load<Sprite>(SpriteQuality::baseName(item->itemImagePath) + "@1x"), nullptr);
    }
    for (const auto& advert : Engine::current().owned<ShopCatalogue>().houseAdverts()) {
        if (!advert.picturePath.empty()) {
            EXPECT_NE(Resources::load<Sprite>(advert.picturePath), nullptr) << advert.picturePath;
        }
    }
    expectNothingMissing("content");
}

// Every cat flies a game to its end (its animation, masks and fall, the pickups met on
// the way, the game-over screen and its offers), then the cat selection is browsed
// through every cat and the shop opened.
TEST_F(ShippedPicturesTest, EveryCatPlaysAndEveryScreenIsShownWithNoPictureMissing) {
    ASSERT_TRUE(open());
    expectNothingMissing("title");
    // A copy of every pickup and burst, whether or not a game meets it, spinning a while.
    for (int k = 0; k <= static_cast<int>(PickupKind::powerPlaceholder); ++k) {
        const auto kind = static_cast<PickupKind>(k);
        SceneObject* pickup = instantiate(PickupTemplates::pickup(kind), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(pickup, nullptr);
        PatternStateWiring::giveState(*pickup, state());
        ASSERT_NE(instantiate(PickupTemplates::burst(PickupTemplates::burstOf(kind)), {0.0f, 0.0f, 0.0f}), nullptr);
    }
    step(60);
    expectNothingMissing("the pickups");
    for (const auto& cat : Engine::current().owned<CatRoster>().cats()) {
        const std::string id = cat->catId;
        ASSERT_TRUE(chooseCat(id)) << id;
        startHoveringGame(true);
        stepKeepingFuel(600);
        state().ySpeedIncrement = 6.0f;
        ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 900)) << id;
        step(120);
        expectNothingMissing("a game with " + id);
    }
    ASSERT_TRUE(engine().loadSceneNow("CatSelectScene"));
    step(60);
    for (size_t i = 0; i < Engine::current().owned<CatRoster>().cats().size(); ++i) {
        press("Next Button");
        step(60);
    }
    expectNothingMissing("the cat selection");
    ASSERT_TRUE(engine().loadSceneNow("ShopScene"));
    step(120);
    expectNothingMissing("the shop");
}

} // namespace
} // namespace jp
