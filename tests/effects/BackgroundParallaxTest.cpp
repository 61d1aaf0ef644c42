#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cats/SpritesArray.h"
#include "core/GameController.h"
#include "effects/BackgroundParallax.h"
#include "platform/content/Translations.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// A picture of w x h world units (100 pixels a unit).
std::shared_ptr<Sprite> picture(const std::string& name, int w, int h) {
    Bitmap pixels;
    pixels.width = w * 100;
    pixels.height = h * 100;
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 255);
    return std::make_shared<Sprite>(name + "@1x", std::move(pixels), 100.0f);
}

// A parallax on a 10 x 12 unit screen (right edge at x 5, top edge at y 6) whose
// layers hold the sprites a test gives them.
class BackgroundParallaxTest : public ::testing::Test, public test::SceneFixture {
protected:
    BackgroundParallaxTest() : parallax(object("Parallax").addComponent<BackgroundParallax>()) {
        parallax.state = &state();
        state().cameraWidth = 5.0f;
        state().cameraHeight = 6.0f;
        state().gameOn = false;
    }

    SceneObject& layer(const char* name, std::vector<std::shared_ptr<Sprite>> sprites, float y = 0.0f) {
        SceneObject& made = object(name, &parallax.sceneObject());
        made.transform().setLocalPosition({0.0f, y, 0.0f});
        made.addComponent<SpriteRenderer>();
        made.addComponent<SpritesArray>().sprites = std::move(sprites);
        return made;
    }
    // Frames of a running game in which the world moves `distance` each frame.
    void play(int frames, float distance) {
        state().gameOn = true;
        for (int i = 0; i < frames; ++i) {
            state().gameXSpeed = distance;
            step();
        }
    }
    static float x(SceneObject& o) { return o.transform().position().x; }
    static float y(SceneObject& o) { return o.transform().position().y; }
    static std::string shown(SceneObject& o) { return o.getComponent<SpriteRenderer>()->sprite()->name(); }

    BackgroundParallax& parallax;
};

TEST_F(BackgroundParallaxTest, StartsTheMidgroundMidScreenAndTheOthersBeyondTheRightEdge) {
    SceneObject& bg = layer("background", {picture("far", 4, 2)}, -3.0f);
    SceneObject& mg = layer("midground", {picture("mid", 2, 8)});
    SceneObject& fg = layer("foreground", {picture("near", 6, 4)});
    step();

    // Left edges on the right edge of the screen; the background keeps its height, the
    // other two hang from the top.
    EXPECT_FLOAT_EQ(x(bg), 5.0f + 2.0f);
    EXPECT_FLOAT_EQ(y(bg), -3.0f);
    EXPECT_FLOAT_EQ(x(mg), 0.0f);
    EXPECT_FLOAT_EQ(y(mg), 6.0f - 4.0f);
    EXPECT_FLOAT_EQ(x(fg), 5.0f + 3.0f);
    EXPECT_FLOAT_EQ(y(fg), 6.0f - 2.0f);
    EXPECT_FLOAT_EQ(parallax.resetPos.x, 8.0f);
    EXPECT_FLOAT_EQ(parallax.offScreen.x, 0.0f);
    // Each layer's holder knows the parallax it serves.
    EXPECT_EQ(bg.getComponent<SpritesArray>()->backgroundParallax.get(), &parallax);
}

TEST_F(BackgroundParallaxTest, EachLayerDriftsByItsFractionOfTheFrameDistanceOnlyWhileAGameRuns) {
    struct Case {
        float amount;
        float distance;
        bool gameOn;
        float expectedMove; // per frame, to the left
    };
    const std::vector<Case> table = {
        {0.5f, 0.1f, true, 0.05f},
        {0.25f, 0.2f, true, 0.05f},
        {0.5f, 0.0f, true, 0.0f},   // no speed, no drift
        {0.5f, 0.1f, false, 0.0f},  // between games the layers stand still
        {0.0f, 0.1f, true, 0.0f},   // a scroll amount of 0 keeps the layer still
        {-0.5f, 0.1f, true, -0.05f}, // a negative one drifts right
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.amount << " x " << c.distance << (c.gameOn ? " in a game" : ""));
        SceneFixture scene;
        scene.state().cameraWidth = 5.0f;
        scene.state().cameraHeight = 6.0f;
        auto& p = scene.object("Parallax").addComponent<BackgroundParallax>();
        p.state = &scene.state();
        p.mgScrollAmount = c.amount;
        SceneObject& mg = scene.object("midground", &p.sceneObject());
        mg.addComponent<SpriteRenderer>();
        mg.addComponent<SpritesArray>().sprites = {picture("mid", 2, 2)};
        scene.state().gameOn = false;
        scene.step();
        scene.state().gameOn = c.gameOn;
        for (int i = 0; i < 10; ++i) {
            scene.state().gameXSpeed = c.distance;
            scene.step();
        }
        EXPECT_NEAR(mg.transform().position().x, -10.0f * c.expectedMove, 1e-5f);
    }
}

TEST_F(BackgroundParallaxTest, ALayerPastTheLeftEdgeComesBackBeyondTheRightEdgeWithARandomSprite) {
    parallax.fgScrollAmount = 1.0f;
    const auto a = picture("a", 2, 2);
    const auto b = picture("b", 4, 2);
    const auto c = picture("c", 6, 2);
    SceneObject& fg = layer("foreground", {a, b, c});
    step(65); // past the first second: the limit is the screen's left edge

    ASSERT_FLOAT_EQ(parallax.offScreen.x, -5.0f);
    std::set<std::string> seen;
    for (int pass = 0; pass < 30; ++pass) {
        const float half = fg.getComponent<SpriteRenderer>()->bounds().extents.x;
        // Right edge exactly on the limit: not yet past it.
        play(1, x(fg) - (-5.0f - half));
        ASSERT_FLOAT_EQ(x(fg), -5.0f - half);
        const std::string before = shown(fg);
        play(1, 0.01f);
        const float newHalf = fg.getComponent<SpriteRenderer>()->bounds().extents.x;
        EXPECT_FLOAT_EQ(x(fg), 5.0f + newHalf) << before << " -> " << shown(fg);
        EXPECT_FLOAT_EQ(y(fg), 6.0f - 1.0f);
        seen.insert(shown(fg));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BackgroundParallaxTest, InTheFirstSecondTheLimitIsTheCentreSoALayerIsReplacedEarly) {
    parallax.mgScrollAmount = 1.0f;
    SceneObject& mg = layer("midground", {picture("only", 2, 2)});
    step();
    // Its right edge (at +1) drifts left of the centre within the first second.
    play(10, 0.11f);
    EXPECT_FLOAT_EQ(x(mg), 5.0f + 1.0f);
    EXPECT_EQ(shown(mg), "only@1x"); // a list of one shows that sprite again
    EXPECT_FLOAT_EQ(parallax.offScreen.x, 0.0f);
}

TEST_F(BackgroundParallaxTest, ADriftingRightLayerIsNeverReplaced) {
    parallax.bgScrollAmount = -1.0f;
    SceneObject& bg = layer("background", {picture("far", 2, 2)}, -2.0f);
    step(65);
    play(200, 0.1f);
    EXPECT_NEAR(x(bg), 5.0f + 1.0f + 20.0f, 1e-3f);
}

TEST_F(BackgroundParallaxTest, ALayerWithoutSpritesWarnsOnceAndTheOthersGoOn) {
    parallax.mgScrollAmount = 1.0f;
    parallax.fgScrollAmount = 1.0f;
    layer("midground", {});
    SceneObject& fg = layer("foreground", {picture("near", 2, 2)});
    step(65);
    play(300, 0.1f);
    size_t warnings = 0;
    for (const auto& line : log().lines()) {
        if (line.text == "BackgroundParallax: the layer midground has no sprites") ++warnings;
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_GT(x(fg), -5.0f - 1.0f);
}

} // namespace
} // namespace jp
