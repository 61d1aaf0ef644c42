/*
 * Builds small scenes, draws them with the scene renderer onto an SDL render device and checks the
 * colours read back at chosen points. A test places objects through the fixture and calls draw(),
 * which refills the shared frame_. It then samples that frame by world position with at(), or by
 * pixel once the camera has moved off the origin. A change to the scene shows in frame_ after
 * another draw(), and particles need a step() before that. Sample points lie a little inside or
 * outside a shape's edges, so that rounding at a border does not decide the result. Overlap, tint
 * and mirroring run as tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/drawing/Camera.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

using test::Rgba;

// Channels are fully on or off, so they come back from the frame without rounding and can be
// compared exactly with the Px values below.
const Colour red = Colour::fromBytes(255, 0, 0);
const Colour blue = Colour::fromBytes(0, 0, 255);
const Rgba redPx{255, 0, 0, 255};
const Rgba bluePx{0, 0, 255, 255};
// What a pixel reads as where nothing was drawn and no background colour was set.
const Rgba blackPx{0, 0, 0, 255};

// A 108 x 192 frame through a size-6 camera: 16 pixels per world unit, the world
// origin at pixel (54, 96) while the camera sits at the origin.
class SceneRenderTest : public ::testing::Test, public test::SceneFixture {
protected:
    // 192 pixels over the 12 units that a size-6 camera sees from top to bottom. It goes with the
    // 54 and 96 in at(): a different frame size changes all three.
    static constexpr float ppu = 16.0f;

    // The engine's screen size must match the device's, since the expected pixels assume one scale
    // for both. The camera stands at z -10, in front of the sprites around z 0.
    SceneRenderTest() : device_(108, 192) {
        engine().setScreenSize(108, 192);
        SceneObject& eye = object("Main Camera");
        eye.transform().setPosition({0, 0, -10});
        camera_ = &eye.addComponent<Camera>();
    }

    // At spriteOf's 100 pixels per unit, a 100 x 100 bitmap covers one world unit, 16 x 16 pixels
    // of the frame. The returned renderer belongs to the new object, and the name also serves to
    // find that object in the scene.
    SpriteRenderer& sprite(const char* name, const Bitmap& pixels, Vector3 at = {}) {
        SceneObject& o = object(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(test::spriteOf(pixels, name));
        return r;
    }

    // Returns a reference to frame_, which the next call overwrites, so copy the result to keep a
    // frame. The read is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    const Bitmap& draw() {
        renderer_.drawFrame(engine().scene(), device_);
        EXPECT_TRUE(device_.readPixels(frame_));
        return frame_;
    }

    // The frame's pixel under a world point (camera at the origin).
    Rgba at(float worldX, float worldY) const {
        // World y grows upwards and pixel rows grow downwards, hence the minus below. For example,
        // (-1.25, 2) is pixel (34, 64).
        const int x = static_cast<int>(54.0f + worldX * ppu);
        const int y = static_cast<int>(96.0f - worldY * ppu);
        return test::pixelAt(frame_, x, y);
    }

    // Compares all four channels exactly, so it suits unblended colours; blended ones need
    // test::near.
    bool frameIsAll(Rgba colour) const {
        for (int y = 0; y < frame_.height; ++y) {
            for (int x = 0; x < frame_.width; ++x) {
                if (!(test::pixelAt(frame_, x, y) == colour)) return false;
            }
        }
        return true;
    }

    SdlRenderDevice device_;
    SceneRenderer renderer_;
    // Points at the component on the "Main Camera" object, which the scene keeps; the fixture does
    // not own it.
    Camera* camera_ = nullptr;
    Bitmap frame_;
};

TEST_F(SceneRenderTest, ClearsToTheCameraBackground) {
    camera_->setBackgroundColour(Colour::fromBytes(0, 128, 255));
    draw();
    EXPECT_TRUE(frameIsAll({0, 128, 255, 255}));
}

TEST_F(SceneRenderTest, RedSpriteLandsWhereTheCameraPutsIt) {
    // With the camera off the origin at() no longer applies, so this test works in pixels: the
    // centre is at 54 + (2 - 1) * 16 = 70 across and 96 - 3 * 16 = 48 down, with 8 pixels to each
    // side.
    camera_->sceneObject().transform().setPosition({1, 0, -10});
    sprite("red", test::solidBitmap(100, 100, red), {2, 3, 0});
    draw();
    EXPECT_FALSE(frameIsAll(blackPx));
    // One unit square centred 1 right of the camera and 3 up: pixels 62..78 x 40..56.
    EXPECT_EQ(test::pixelAt(frame_, 70, 48), redPx);
    EXPECT_EQ(test::pixelAt(frame_, 63, 41), redPx);
    EXPECT_EQ(test::pixelAt(frame_, 77, 55), redPx);
    // Points just beyond each side, and the frame's centre. Were the camera's offset ignored, the
    // square would cover 78..94 across and (80, 48) would be red.
    for (auto [x, y] : {std::pair{60, 48}, {80, 48}, {70, 38}, {70, 58}, {54, 96}}) {
        EXPECT_EQ(test::pixelAt(frame_, x, y), blackPx) << x << ", " << y;
    }
}

// Two equal squares at the same x and y; redOnTop says which colour must show. Smaller z is nearer
// the camera.
struct OverlapCase {
    int redOrder, blueOrder;
    float redZ, blueZ;
    bool redMadeFirst;
    bool redOnTop;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case in
// words instead of raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << "red order " << c.redOrder << " z " << c.redZ << ", blue order " << c.blueOrder << " z " << c.blueZ
         << (c.redMadeFirst ? ", red made first" : ", blue made first");
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one SceneRenderTest already has.
class OverlapTest : public SceneRenderTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, SortingOrderThenDepthThenSceneOrderDecides) {
    const OverlapCase& c = GetParam();
    SpriteRenderer* r = nullptr;
    SpriteRenderer* b = nullptr;
    // Creation order is what sets scene order here, as both objects are at the top level.
    if (c.redMadeFirst) {
        r = &sprite("red", test::solidBitmap(100, 100, red));
        b = &sprite("blue", test::solidBitmap(100, 100, blue));
    } else {
        b = &sprite("blue", test::solidBitmap(100, 100, blue));
        r = &sprite("red", test::solidBitmap(100, 100, red));
    }
    r->setSortingOrder(c.redOrder);
    b->setSortingOrder(c.blueOrder);
    r->transform().setPosition({0, 0, c.redZ});
    b->transform().setPosition({0, 0, c.blueZ});
    draw();
    EXPECT_EQ(at(0, 0), c.redOnTop ? redPx : bluePx);
}

// The cases set one rule against the next: in the last, red is nearer at z -1 but blue's order 1
// still puts it on top.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         ::testing::Values(OverlapCase{0, 0, 0, 0, true, false},  // later in the scene on top
                                           OverlapCase{0, 0, 0, 0, false, true},
                                           OverlapCase{1, 0, 0, 0, true, true},   // order beats scene order
                                           OverlapCase{-1, 0, 0, 0, false, false},
                                           OverlapCase{0, 0, -1, 0, true, true},  // nearer beats scene order
                                           OverlapCase{0, 1, -1, 0, true, false})); // order beats depth

// Scene order is the tree's order, whatever order the objects were made in, and
// follows the tree as it changes: a child made later under an earlier object draws
// before a later top-level object, and a moved object draws at its new place.
TEST_F(SceneRenderTest, SceneOrderFollowsTheTreeAsItChanges) {
    // Has no renderer of its own; it is there to hold a place in the tree before the blue square.
    SceneObject& early = object("early");
    sprite("blue", test::solidBitmap(100, 100, blue));
    SceneObject& late = object("red");
    late.setParent(&early);
    late.addComponent<SpriteRenderer>().setSprite(test::spriteOf(test::solidBitmap(100, 100, red), "red"));
    draw();
    EXPECT_EQ(at(0, 0), bluePx) << "a child of the first object comes before the second object";

    // The top level now runs early, blue, red, where before red came under early and so ahead of
    // blue.
    late.setParent(nullptr);
    draw();
    EXPECT_EQ(at(0, 0), redPx) << "moved to the end of the top level, it draws last";

    SceneObject& blueObject = *engine().scene().find("blue");
    blueObject.destroy();
    step();
    // A new object joins the end of the top level, after the red one.
    sprite("blue again", test::solidBitmap(100, 100, blue));
    draw();
    EXPECT_EQ(at(0, 0), bluePx) << "made after the others, it draws over them";
}

struct TintCase {
    Colour tint;
    Rgba expected;
};

void PrintTo(const TintCase& c, std::ostream* out) {
    *out << "tint (" << c.tint.r << ", " << c.tint.g << ", " << c.tint.b << ", " << c.tint.a << ")";
}

// Each case draws one white square over black, so the pixel read is the tint itself, faded by its
// alpha.
class TintTest : public SceneRenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, ColourMultipliesAndAlphaFades) {
    sprite("white", test::solidBitmap(100, 100, Colour::white())).setColour(GetParam().tint);
    draw();
    // near() allows 3 steps of rounding per colour channel and does not compare alpha.
    EXPECT_TRUE(test::near(at(0, 0), GetParam().expected)) << at(0, 0);
}

// Half alpha gives 255 * 0.5, about 128, over black. A blue of 2 counts as 1, and zero alpha
// leaves the background untouched.
INSTANTIATE_TEST_SUITE_P(Cases, TintTest,
                         ::testing::Values(TintCase{Colour::white(), {255, 255, 255, 255}},
                                           TintCase{red, redPx},
                                           TintCase{{1, 1, 1, 0.5f}, {128, 128, 128, 255}},
                                           TintCase{{0, 0, 2, 1}, bluePx}, // clamped when drawn
                                           TintCase{{1, 1, 1, 0}, blackPx}));

TEST_F(SceneRenderTest, TranslucentPixelsBlendOverWhatIsBelow) {
    sprite("blue", test::solidBitmap(100, 100, blue));
    // The bitmap stores alpha 0.5 as 128, so the blend is 128 parts red to 127 parts blue.
    sprite("red", test::solidBitmap(100, 100, {1, 0, 0, 0.5f})).setSortingOrder(1);
    draw();
    EXPECT_TRUE(test::near(at(0, 0), {128, 0, 127, 255})) << at(0, 0);
}

// Covers a disabled component, an inactive object, a missing sprite and an inactive parent. The
// child is not switched off itself; its parent alone hides it.
TEST_F(SceneRenderTest, NothingIsDrawnForHiddenRenderers) {
    sprite("disabled", test::solidBitmap(100, 100, red)).setEnabled(false);
    sprite("inactive", test::solidBitmap(100, 100, red)).sceneObject().setActive(false);
    sprite("empty", test::solidBitmap(100, 100, red)).setSprite(nullptr);
    SceneObject& parent = object("hidden parent");
    parent.setActive(false);
    object("child", &parent).addComponent<SpriteRenderer>().setSprite(test::spriteOf(test::solidBitmap(4, 4, red)));
    draw();
    EXPECT_TRUE(frameIsAll(blackPx));
}

TEST_F(SceneRenderTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
    sprite("red", test::solidBitmap(100, 100, red));
    // The colour belongs to the camera disabled next, so the frame must come out black rather than
    // blue.
    camera_->setBackgroundColour(blue);
    camera_->setEnabled(false);
    draw();
    EXPECT_TRUE(frameIsAll(blackPx));
    EXPECT_TRUE(log().has(LogLevel::Info, "SceneRenderer: no active camera in scene ; the world is not drawn"));
}

TEST_F(SceneRenderTest, SimpleStretchesWhileTiledRepeats) {
    // One unit: red left half, blue right half.
    const Bitmap halves = test::splitBitmap(100, 100, red, blue);
    SpriteRenderer& stretched = sprite("stretched", halves, {0, 2, 0});
    // The draw mode is left at its default, which stretches one picture over the whole size.
    stretched.setSize({3, 1});
    SpriteRenderer& tiled = sprite("tiled", halves, {0, -2, 0});
    tiled.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    // The tiles span -1.5..-0.5, -0.5..0.5 and 0.5..1.5, each red then blue, so the samples half a
    // unit apart alternate.
    tiled.setSize({3, 1});
    draw();
    // Stretched: red over the left 1.5 units, blue over the right.
    EXPECT_EQ(at(-1.25f, 2), redPx);
    EXPECT_EQ(at(-0.25f, 2), redPx);
    EXPECT_EQ(at(0.25f, 2), bluePx);
    EXPECT_EQ(at(1.25f, 2), bluePx);
    // Tiled: three whole tiles, the middle one centred on the object.
    const float xs[] = {-1.25f, -0.75f, -0.25f, 0.25f, 0.75f, 1.25f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(xs[i], -2), i % 2 == 0 ? redPx : bluePx) << xs[i];
    EXPECT_EQ(at(-1.7f, -2), blackPx);
    EXPECT_EQ(at(1.7f, -2), blackPx);
}

TEST_F(SceneRenderTest, TiledCutsTheLastTileAtTheEdge) {
    // Pivot on the left edge, as the jaw strips have it: tiles start at the object.
    SpriteRenderer& strip = sprite("strip", test::splitBitmap(100, 100, red, blue), {-1, 0, 0});
    strip.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    strip.setPivot({0, 0.5f});
    // From x -1 this makes whole tiles at -1..0 and 0..1, then a quarter tile at 1..1.25.
    strip.setSize({2.25f, 1});
    draw();
    EXPECT_EQ(at(-0.75f, 0), redPx);
    EXPECT_EQ(at(-0.25f, 0), bluePx);
    EXPECT_EQ(at(0.25f, 0), redPx);
    EXPECT_EQ(at(0.75f, 0), bluePx);
    EXPECT_EQ(at(1.1f, 0), redPx); // a quarter tile: only its red part
    // A third tile left uncut would show red here.
    EXPECT_EQ(at(1.4f, 0), blackPx);
}

TEST_F(SceneRenderTest, FarTiledStripDrawsOnlyWhatIsSeen) {
    // A strip thousands of tiles long still draws its visible part correctly.
    SpriteRenderer& strip = sprite("strip", test::splitBitmap(100, 100, red, blue), {-5000, 0, 0});
    strip.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    strip.setPivot({0, 0.5f});
    // The strip runs from -5000 to 2 while the frame shows about -3.4..3.4. Tile edges fall on
    // whole units, so 0.25 is in a red half and 0.75 in a blue one, and 2.5 is past the end.
    strip.setSize({5002, 1});
    draw();
    EXPECT_EQ(at(0.25f, 0), redPx);
    EXPECT_EQ(at(0.75f, 0), bluePx);
    EXPECT_EQ(at(2.5f, 0), blackPx);
}

// flipX and the sign of scaleX each mirror the drawing; mirrored is the expected result of the two
// together.
struct MirrorCase {
    bool flipX;
    float scaleX;
    bool mirrored;
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << "flipX " << c.flipX << ", scale x " << c.scaleX;
}

class MirrorTest : public SceneRenderTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, FlipsAndNegativeScaleMirrorAboutTheObject) {
    // Pivot on the left edge: a mirrored drawing lies left of the object.
    SpriteRenderer& r = sprite("halves", test::splitBitmap(100, 100, red, blue));
    r.setPivot({0, 0.5f});
    r.setFlipX(GetParam().flipX);
    r.transform().setLocalScale({GetParam().scaleX, 1, 1});
    draw();
    // Mirrored, the drawing covers -1..0 with its red half still next to the pivot; otherwise it
    // covers 0..1.
    if (GetParam().mirrored) {
        EXPECT_EQ(at(-0.75f, 0), bluePx);
        EXPECT_EQ(at(-0.25f, 0), redPx);
        EXPECT_EQ(at(0.5f, 0), blackPx);
    } else {
        EXPECT_EQ(at(0.25f, 0), redPx);
        EXPECT_EQ(at(0.75f, 0), bluePx);
        EXPECT_EQ(at(-0.5f, 0), blackPx);
    }
}

// In the last case the flip and the negative scale cancel out.
INSTANTIATE_TEST_SUITE_P(Cases, MirrorTest,
                         ::testing::Values(MirrorCase{false, 1, false}, MirrorCase{true, 1, true},
                                           MirrorCase{false, -1, true}, MirrorCase{true, -1, false}));

TEST_F(SceneRenderTest, FlipYMirrorsUpsideDown) {
    // Red on top, blue below, pivot on the bottom edge.
    Bitmap topRed = test::solidBitmap(100, 100, blue);
    // Row 0 is the top of a bitmap, so the first 50 rows are the upper half. Swapping the red and
    // blue channels is enough, as green and alpha are the same in both colours.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            topRed.pixel(x, y)[0] = 255;
            topRed.pixel(x, y)[2] = 0;
        }
    }
    SpriteRenderer& r = sprite("topRed", topRed);
    r.setPivot({0.5f, 0});
    draw();
    EXPECT_EQ(at(0, 0.75f), redPx);
    EXPECT_EQ(at(0, 0.25f), bluePx);
    // The flip is about the pivot, not the picture's middle: the drawing moves from 0..1 above the
    // object to -1..0 below it, red now lowest.
    r.setFlipY(true);
    draw();
    EXPECT_EQ(at(0, -0.75f), redPx);
    EXPECT_EQ(at(0, -0.25f), bluePx);
    EXPECT_EQ(at(0, 0.5f), blackPx);
}

TEST_F(SceneRenderTest, RotationTurnsCounterClockwise) {
    // Turned a quarter left, the red left half ends at the bottom.
    SpriteRenderer& r = sprite("halves", test::splitBitmap(100, 100, red, blue));
    // The angle is in degrees. A quarter turn takes (x, 0) to (0, x), so red at x -0.25 lands at y
    // -0.25.
    r.transform().setLocalRotation(90);
    draw();
    EXPECT_EQ(at(0, -0.25f), redPx);
    EXPECT_EQ(at(0, 0.25f), bluePx);
    // Turned about the pivot: with the pivot on the left edge the drawing swings up.
    r.setPivot({0, 0.5f});
    draw();
    EXPECT_EQ(at(0, 0.25f), redPx);
    EXPECT_EQ(at(0, 0.75f), bluePx);
    EXPECT_EQ(at(0, -0.5f), blackPx);
}

TEST_F(SceneRenderTest, ParentTransformPlacesChildren) {
    SceneObject& parent = object("parent");
    parent.transform().setPosition({2, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = object("child", &parent);
    // The parent's scale applies before its position: (-1, 1) * 2 + (2, 0) = (0, 2). The one-unit
    // sprite doubles too, covering -1..1 across and 1..3 up.
    child.transform().setLocalPosition({-1, 1, 0});
    child.addComponent<SpriteRenderer>().setSprite(test::spriteOf(test::solidBitmap(100, 100, red)));
    draw();
    // At world (0, 2), two units across.
    EXPECT_EQ(at(-0.9f, 2.9f), redPx);
    EXPECT_EQ(at(0.9f, 1.1f), redPx);
    EXPECT_EQ(at(1.1f, 2), blackPx);
}

TEST_F(SceneRenderTest, ParticlesAreDrawnAsSquaresOfTheirColour) {
    SceneObject& o = object("burst");
    o.transform().setPosition({1, 1, 0});
    auto& particles = o.addComponent<ParticleSystem>();
    // With no speed the particle stays on its object, so its square covers 0.5..1.5 both ways.
    particles.setStartSpeed({0, 0});
    particles.setStartSize({1, 1});
    particles.setStartColour(red);
    particles.setBurstCount(1);
    draw();
    EXPECT_TRUE(frameIsAll(blackPx)); // nothing before the first simulation step
    step();
    draw();
    EXPECT_EQ(at(1, 1), redPx);
    EXPECT_EQ(at(1.4f, 0.6f), redPx);
    EXPECT_EQ(at(1.6f, 1), blackPx);
}

TEST_F(SceneRenderTest, ParticlesUseTheirSpriteAndSortWithSprites) {
    sprite("red", test::solidBitmap(100, 100, red)).setSortingOrder(1);
    auto& particles = object("burst").addComponent<ParticleSystem>();
    particles.setStartSpeed({0, 0});
    particles.setStartSize({0.5f, 0.5f});
    particles.setSprite(test::spriteOf(test::solidBitmap(20, 10, blue)));
    particles.setBurstCount(1);
    // The burst appears in the simulation step, so without this the first check would pass with no
    // particle there at all.
    step();
    draw();
    EXPECT_EQ(at(0, 0), redPx);
    // Sorting order is read when drawing, so the living particle moves above the sprite without
    // another step.
    particles.setSortingOrder(2);
    draw();
    // Half a unit high and, keeping the sprite's shape, a whole unit wide.
    EXPECT_EQ(at(0, 0), bluePx);
    EXPECT_EQ(at(-0.4f, 0.2f), bluePx);
    // The particle reaches up to 0.25, so the red square, which reaches 0.5, still shows here.
    EXPECT_EQ(at(0, 0.4f), redPx);
}

TEST_F(SceneRenderTest, SecondFrameOfAnUnchangedSceneIsTheSame) {
    sprite("red", test::solidBitmap(100, 100, red), {1, 1, 0});
    sprite("blue", test::solidBitmap(50, 50, blue), {-1, -1, 0}).setDrawMode(SpriteRenderer::DrawMode::Tiled);
    // A copy, not a reference: draw() returns frame_ each time, and the second frame would
    // otherwise be compared with itself. The same renderer and device draw both, so whatever they
    // keep between frames is included.
    const Bitmap first = draw();
    EXPECT_EQ(draw().rgba, first.rgba);
}

} // namespace
} // namespace jp
