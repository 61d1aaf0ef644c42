#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "roster/CatEntry.h"
#include "cats/Skin.h"
#include "core/GameController.h"
#include "platform/pictures/Bitmap.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/SceneFrameTest.h"
#include "ui/RecordingDevice.h"

namespace jp {
namespace {

using GameSceneRenderTest = test::SceneFrameTest<test::GameSceneFixture>;

bool greenish(test::Rgba c) { return c.g > c.r + 40 && c.g > c.b + 20; }
bool gum(test::Rgba c) { return c.r > c.g + 30 && c.r > c.b; }
bool sky(test::Rgba c) { return c.b > c.r && c.b > 100; }

TEST_F(GameSceneRenderTest, TheTitleShowsItsBannerAndPlayButtonOverTheJaws) {
    ASSERT_TRUE(open());
    step(40);
    const Bitmap frame = draw();
    ASSERT_EQ(frame.width, screenWidth);
    EXPECT_GT(colourCount(frame), 40u);

    // The button's face, right of its label.
    const Vector2 face = widgetCentre("Play Button") + Vector2{255.0f, -30.0f};
    EXPECT_TRUE(greenish(at(frame, face))) << at(frame, face);
    const test::Rgba banner = at(frame, widgetCentre("Banner") + Vector2{-300.0f, -60.0f});
    EXPECT_GT(banner.r + banner.g + banner.b, 3 * 220) << banner;
    EXPECT_TRUE(gum(at(frame, worldPoint(2.5f, 5.8f)))) << at(frame, worldPoint(2.5f, 5.8f));
    EXPECT_TRUE(gum(at(frame, worldPoint(-2.5f, -5.8f)))) << at(frame, worldPoint(-2.5f, -5.8f));
}

TEST_F(GameSceneRenderTest, AGameFrameShowsTheCorridorTheCatAndTheFuelGauge) {
    ASSERT_TRUE(open());
    pressEnter();
    step(30);
    const Bitmap frame = draw();
    EXPECT_GT(colourCount(frame), 40u);

    // The title has gone; the sky shows in the corridor between the jaws (below the
    // first game's "Tap to fly" card, which sits above the cat).
    EXPECT_FALSE(greenish(at(frame, widgetCentre("Play Button") + Vector2{255.0f, -30.0f})));
    EXPECT_TRUE(sky(at(frame, worldPoint(1.5f, -2.0f)))) << at(frame, worldPoint(1.5f, -2.0f));
    EXPECT_TRUE(gum(at(frame, worldPoint(2.5f, 5.8f)))) << at(frame, worldPoint(2.5f, 5.8f));
    // The cat is drawn where the controller put it: not the sky any more.
    const Vector2 cat = worldPoint(state().playerPositionX, state().playerPositionY);
    EXPECT_FALSE(sky(at(frame, cat))) << at(frame, cat);
    // The gauge's fill shows the full tank's warm colour.
    const test::Rgba fill = at(frame, widgetCentre("Gauge Fill"));
    EXPECT_GT(fill.r, 200) << fill;
    EXPECT_GT(fill.g, 150) << fill;
    EXPECT_LT(fill.b, 150) << fill;
}

// Pictures are decoded when something draws them: building the scene and playing it
// headless decode none, and the title's first frame, of the nine cats' pictures,
// uploads only the chosen cat's (its body and its mask).
TEST_F(GameSceneRenderTest, OnlyWhatIsDrawnIsDecodedAndTheTitleDrawsOnlyTheChosenCat) {
    ASSERT_TRUE(open());
    std::vector<const Skin*> skins;
    for (Skin* skin : engine().scene().findComponents<Skin>(true)) skins.push_back(skin);
    ASSERT_GT(skins.size(), 2u);
    const auto decodedSkinParts = [&] {
        int decoded = 0;
        for (const Skin* skin : skins) {
            for (const SkinPart& part : skin->skinParts) decoded += part.spriteMesh && part.spriteMesh->pixelsInMemory();
        }
        return decoded;
    };
    NullRenderDevice headless(screenWidth, screenHeight);
    renderer_.drawFrame(engine().scene(), headless);
    step(5);
    renderer_.drawFrame(engine().scene(), headless);
    EXPECT_EQ(decodedSkinParts(), 0);
    for (SpriteRenderer* r : engine().scene().registry().spriteRenderers.items()) {
        if (r->sprite()) {
            EXPECT_FALSE(r->sprite()->pixelsInMemory()) << r->sceneObject().name();
        }
    }

    test::RecordingDevice window(screenWidth, screenHeight);
    renderer_.drawFrame(engine().scene(), window);
    EXPECT_EQ(decodedSkinParts(), 0) << "uploaded pictures live on the device";
    // Told apart by their pixels; the cats share some (their masks may be one shape).
    const std::string chosen = game().state->currentCat->catId;
    std::vector<std::vector<uint8_t>> shown;
    for (const Skin* skin : skins) {
        for (const SkinPart& part : skin->skinParts) {
            if (skin->skinName == chosen && part.spriteMesh) shown.push_back(part.spriteMesh->pixels().rgba);
        }
    }
    ASSERT_EQ(shown.size(), 2u) << chosen;
    const auto uploaded = [&](const std::vector<uint8_t>& rgba) {
        return std::any_of(window.uploads.begin(), window.uploads.end(), [&](const Bitmap& b) { return b.rgba == rgba; });
    };
    for (const std::vector<uint8_t>& rgba : shown) EXPECT_TRUE(uploaded(rgba)) << chosen;
    for (const Skin* skin : skins) {
        if (skin->skinName == chosen) continue;
        for (const SkinPart& part : skin->skinParts) {
            if (!part.spriteMesh) continue;
            const std::vector<uint8_t>& rgba = part.spriteMesh->pixels().rgba;
            if (std::find(shown.begin(), shown.end(), rgba) != shown.end()) continue;
            EXPECT_FALSE(uploaded(rgba)) << skin->skinName << " is not shown";
        }
    }
}

// A window's first frame is prepared before it is drawn (while the renderer is made):
// its pictures decoding, its texts rasterised. It uploads and draws exactly what a frame
// drawn straight away does, and keeps no decoded picture once drawn.
TEST_F(GameSceneRenderTest, AFramePreparedBeforeItIsDrawnDrawsAsOneDrawnStraightAway) {
    ASSERT_TRUE(open());
    step(1);
    test::RecordingDevice ahead(screenWidth, screenHeight);
    SceneRenderer decodingFirst;
    decodingFirst.prepareNextFrame(engine().scene(), ahead);
    // Its texts are drawn already (the title's button labels among them): the frame
    // only uploads them.
    size_t textsReady = 0;
    for (const Text* text : engine().scene().registry().texts.items()) textsReady += !text->bitmap().empty();
    EXPECT_GT(textsReady, 3u);
    EXPECT_TRUE(ahead.uploads.empty());
    decodingFirst.drawFrame(engine().scene(), ahead);
    for (SpriteRenderer* r : engine().scene().registry().spriteRenderers.items()) {
        if (r->sprite()) {
            EXPECT_FALSE(r->sprite()->pixelsInMemory()) << r->sceneObject().name();
        }
    }

    test::RecordingDevice straight(screenWidth, screenHeight);
    renderer_.drawFrame(engine().scene(), straight);
    ASSERT_GT(straight.uploads.size(), 10u);
    ASSERT_EQ(ahead.uploads.size(), straight.uploads.size());
    for (size_t i = 0; i < straight.uploads.size(); ++i) {
        EXPECT_EQ(ahead.uploads[i].width, straight.uploads[i].width) << i;
        EXPECT_EQ(ahead.uploads[i].rgba, straight.uploads[i].rgba) << i;
    }
    EXPECT_EQ(ahead.draws.size(), straight.draws.size());
}

TEST_F(GameSceneRenderTest, AGameShowsTheCageInTheCornerAndTheGameOverScreenItsOfferBars) {
    store().setString("tutorialCompleted", "true");
    store().setString("nextShowTime", "2027-01-01 00:00:00");
    store().setInt("totalCoins", 600);
    ASSERT_TRUE(open());
    startHoveringGame(false);
    step(30);
    Bitmap frame = draw();
    // The cage's brass rim below the kitten, right of the padlocks.
    const Vector3 cage = find("Cat Prison").transform().position();
    const test::Rgba rim = at(frame, worldPoint(cage.x + 0.7f, cage.y - 0.72f));
    EXPECT_GT(rim.r, 200) << rim;
    EXPECT_GT(rim.g, 170) << rim;
    EXPECT_LT(rim.b, 120) << rim;

    state().ySpeedIncrement = 6.0f;
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
    step(40);
    frame = draw();
    // The one bar chosen (the shop link) takes the lowest place: its card's deep blue
    // left of its title, its button's green on the right.
    const Vector2 card = widgetCentre("ShopLink Bar");
    EXPECT_LT(card.y, widgetCentre("Panel").y - 380.0f);
    const test::Rgba face = at(frame, card + Vector2{-120.0f, -30.0f});
    EXPECT_GT(face.b, face.r + 30) << face;
    EXPECT_TRUE(greenish(at(frame, widgetCentre("ShopLink Button") + Vector2{100.0f, -20.0f})));
}

} // namespace
} // namespace jp
