#include "platform/pictures/PictureReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/drawing/Camera.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"
#include "ui/RecordingDevice.h"

namespace jp {
namespace {

struct FactorCase {
    int width, height;
    float drawnWidth, drawnHeight;
    int factor;
};

TEST(PictureReduction, TheFactorLeavesATexelPerDrawnPixelAndDividesBothSides) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<FactorCase> cases = {
        {800, 280, 300, 100, 2},  // the title's Play button in a 540 x 960 window
        {400, 400, 100, 100, 4},  // exactly a quarter
        {400, 400, 100.5f, 10, 2},
        {400, 400, 10, 10, 4},    // never more than the largest factor
        {800, 280, 500, 100, 1},  // drawn wider than half
        {400, 400, 300, 300, 1},
        {400, 400, 800, 800, 1},  // drawn larger than the picture
        {402, 400, 100, 100, 2},  // 4 does not divide 402
        {401, 400, 10, 10, 1},    // nothing divides 401
        {48, 48, 38, 38, 1},
        {400, 400, 0, 100, 1},    // no size: every pixel
        {400, 400, -5, 100, 1},
        {400, 400, nan, 100, 1},
        {400, 400, inf, inf, 1},
    };
    for (const FactorCase& c : cases) {
        EXPECT_EQ(PictureReduction::factorFor(c.width, c.height, c.drawnWidth, c.drawnHeight), c.factor)
            << c.width << "x" << c.height << " drawn " << c.drawnWidth << "x" << c.drawnHeight;
    }
}

TEST(PictureReduction, EachTexelIsItsBlocksAverageWeightedByAlpha) {
    // 4 x 2, reduced by 2 to 2 x 1: on the left an opaque red pixel beside three
    // transparent black ones, on the right four opaque pixels of two greys.
    Bitmap picture;
    picture.width = 4;
    picture.height = 2;
    picture.rgba = {
        255, 0, 0, 255, 0, 0, 0, 0, /**/ 100, 100, 100, 255, 200, 200, 200, 255, //
        0,   0, 0, 0,   0, 0, 0, 0, /**/ 100, 100, 100, 255, 200, 200, 200, 255, //
    };
    Bitmap reduced;
    PictureReduction::reduce(picture, 2, reduced);
    EXPECT_EQ(reduced.width, 2);
    EXPECT_EQ(reduced.height, 1);
    // The red edge stays red, a quarter covered, rather than going dark.
    EXPECT_EQ(reduced.rgba, (std::vector<uint8_t>{255, 0, 0, 64, 150, 150, 150, 255}));

    PictureReduction::reduce(picture, 1, reduced);
    EXPECT_EQ(reduced.rgba, picture.rgba);

    // A block nobody sees keeps its plain average.
    Bitmap clear;
    clear.width = 2;
    clear.height = 2;
    clear.rgba = {10, 20, 30, 0, 30, 40, 50, 0, 10, 20, 30, 0, 30, 40, 50, 0};
    PictureReduction::reduce(clear, 2, reduced);
    EXPECT_EQ(reduced.rgba, (std::vector<uint8_t>{20, 30, 40, 0}));
}

// Each texel worked out from its definition, one block at a time.
Bitmap reducedByDefinition(const Bitmap& picture, int factor) {
    Bitmap out;
    out.width = picture.width / factor;
    out.height = picture.height / factor;
    const uint32_t count = static_cast<uint32_t>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint32_t alpha = 0, weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
            for (int by = 0; by < factor; ++by) {
                for (int bx = 0; bx < factor; ++bx) {
                    const uint8_t* p = picture.pixel(x * factor + bx, y * factor + by);
                    alpha += p[3];
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += static_cast<uint32_t>(p[c]) * p[3];
                        plain[c] += p[c];
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                out.rgba.push_back(static_cast<uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha
                                                                  : (plain[c] + count / 2) / count));
            }
            out.rgba.push_back(static_cast<uint8_t>((alpha + count / 2) / count));
        }
    }
    return out;
}

TEST(PictureReduction, EveryKindOfBlockOfALargerPictureComesOutAsDefined) {
    // Blocks wholly opaque, wholly clear, and mixed (edges, with alpha in between), the
    // kinds a piece of art is made of, in 48 x 24 pixels of noise: the pixels of each
    // block are drawn from one kind, chosen by its place.
    Bitmap picture;
    picture.width = 48;
    picture.height = 24;
    uint32_t noise = 12345;
    const auto next = [&noise] {
        noise = noise * 1103515245u + 12345u;
        return static_cast<uint8_t>(noise >> 16);
    };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int kind = (x / 4 + y / 4) % 3;
            const uint8_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : next();
            picture.rgba.insert(picture.rgba.end(), {next(), next(), next(), alpha});
        }
    }
    for (const int factor : {1, 2, 4}) {
        Bitmap reduced;
        PictureReduction::reduce(picture, factor, reduced);
        const Bitmap expected = reducedByDefinition(picture, factor);
        EXPECT_EQ(reduced.width, expected.width) << "by " << factor;
        EXPECT_EQ(reduced.height, expected.height) << "by " << factor;
        EXPECT_EQ(reduced.rgba, expected.rgba) << "by " << factor;
    }
}

// A 108 x 192 device through a size-6 camera: 16 pixels per world unit.
class WorldPictureReduction : public ::testing::Test, public test::SceneFixture {
protected:
    WorldPictureReduction() {
        engine().setScreenSize(108, 192);
        SceneObject& eye = object("Main Camera");
        eye.transform().setPosition({0, 0, -10});
        eye.addComponent<Camera>();
        window.fitsPictures = true;
    }
    // A 100 x 100 picture at 100 pixels per unit: one unit, 16 x 16 device pixels.
    SpriteRenderer& picture() {
        auto& r = object("picture").addComponent<SpriteRenderer>();
        r.setSprite(test::spriteOf(test::solidBitmap(100, 100, Colour::white())));
        return r;
    }
    void draw(RenderDevice& device) { renderer.drawFrame(engine().scene(), device); }

    test::RecordingDevice window{108, 192};
    SceneRenderer renderer;
};

TEST_F(WorldPictureReduction, AWindowHoldsAPictureAtTheDetailItIsDrawnAtAndSamplesItInTexels) {
    SpriteRenderer& r = picture();
    draw(window);
    ASSERT_EQ(window.uploads.size(), 1u);
    EXPECT_EQ(window.uploads[0].width, 25);
    EXPECT_EQ(window.uploads[0].height, 25);
    ASSERT_EQ(window.draws.size(), 1u);
    EXPECT_FLOAT_EQ(window.draws[0].source.w, 25.0f);
    EXPECT_FLOAT_EQ(window.draws[0].source.h, 25.0f);
    EXPECT_FLOAT_EQ(window.draws[0].dest.w, 16.0f);

    // Grown to 48 pixels: half the picture's detail; the quarter goes.
    r.transform().setLocalScale({3, 3, 1});
    draw(window);
    ASSERT_EQ(window.uploads.size(), 2u);
    EXPECT_EQ(window.uploads[1].width, 50);
    EXPECT_EQ(window.destroyed, (std::vector<TextureId>{TextureId{1}}));
    ASSERT_EQ(window.draws.size(), 1u);
    EXPECT_EQ(window.draws[0].texture, TextureId{2});
    EXPECT_FLOAT_EQ(window.draws[0].source.w, 50.0f);

    // Drawn small again, it keeps the detail it has: a pulsing picture is not uploaded
    // over and over.
    r.transform().setLocalScale({1, 1, 1});
    draw(window);
    EXPECT_EQ(window.uploads.size(), 2u);
    EXPECT_FLOAT_EQ(window.draws[0].source.w, 50.0f);

    // Larger than half: every pixel.
    r.transform().setLocalScale({4, 4, 1});
    draw(window);
    ASSERT_EQ(window.uploads.size(), 3u);
    EXPECT_EQ(window.uploads[2].width, 100);
    EXPECT_FLOAT_EQ(window.draws[0].source.w, 100.0f);
}

TEST_F(WorldPictureReduction, TilesAreSampledInTexelsAndOtherDevicesGetEveryPixel) {
    SpriteRenderer& strip = picture();
    strip.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    strip.setPivot({0, 0.5f}); // a whole tile from the object, then half of one
    strip.setSize({1.5f, 1});
    draw(window);
    ASSERT_EQ(window.uploads.size(), 1u);
    EXPECT_EQ(window.uploads[0].width, 25) << "one tile is drawn at 16 pixels";
    ASSERT_EQ(window.draws.size(), 2u);
    EXPECT_FLOAT_EQ(window.draws[0].source.w, 25.0f);
    EXPECT_FLOAT_EQ(window.draws[1].source.w, 12.5f) << "half a tile";

    // A device whose frames are compared pixel for pixel (a screenshot's) has them all.
    test::RecordingDevice screenshot{108, 192};
    draw(screenshot);
    ASSERT_EQ(screenshot.uploads.size(), 1u);
    EXPECT_EQ(screenshot.uploads[0].width, 100);
    ASSERT_EQ(screenshot.draws.size(), 2u);
    EXPECT_FLOAT_EQ(screenshot.draws[1].source.w, 50.0f);
}

} // namespace
} // namespace jp
