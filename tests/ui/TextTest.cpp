#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/base/Log.h"
#include "platform/ui/Text.h"
#include "platform/pictures/UiFontLocator.h"
#include "platform/drawing/UiRenderer.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "support/CapturingLog.h"
#include "support/SceneFixture.h"
#include "ui/CountingRasteriser.h"
#include "ui/RecordingDevice.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

class TextTest : public ::testing::Test, public test::SceneFixture {
protected:
    Text& makeText(const char* content, test::WidgetLayout layout = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}) {
        Text& text = test::makeWidget(canvas, layout, "label").addComponent<Text>();
        text.setText(content);
        return text;
    }
    void draw(RenderDevice& target) {
        target.beginFrame(Colour::black());
        ui.draw(engine().scene(), target);
        target.endFrame();
    }

    test::CountingRasteriser rasteriser;
    test::RecordingDevice device;
    UiRenderer ui;
    SceneObject& canvas = test::makeCanvas();
};

TEST_F(TextTest, AnUnchangedTextIsRasterisedAndUploadedOnce) {
    Text& text = makeText("12");
    for (int i = 0; i < 3; ++i) draw(device);
    EXPECT_EQ(rasteriser.calls.size(), 1u);
    EXPECT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.draws.size(), 1u);

    // Same text again, a new colour or a new up-down alignment: the same pixels.
    text.setText("12");
    text.setColour({1, 0, 0, 0.5f});
    text.setAlignment(HorizontalAlign::Centre, VerticalAlign::Top);
    draw(device);
    EXPECT_EQ(rasteriser.calls.size(), 1u);
    EXPECT_EQ(device.draws.back().tint, Colour(1, 0, 0, 0.5f));
}

TEST_F(TextTest, ChangesOfStringSizeStyleOrScaleRasteriseAgain) {
    Text& text = makeText("12");
    draw(device);
    text.setText("13");
    draw(device);
    text.setFontSize(30);
    draw(device);
    text.setBold(true);
    draw(device);
    test::RecordingDevice halfSize(540, 960);
    draw(halfSize);
    ASSERT_EQ(rasteriser.calls.size(), 5u);
    EXPECT_EQ(rasteriser.calls[1].text, "13");
    EXPECT_EQ(rasteriser.calls[0].pixelSize, 40);
    EXPECT_EQ(rasteriser.calls[2].pixelSize, 30);
    EXPECT_TRUE(rasteriser.calls[3].bold);
    EXPECT_EQ(rasteriser.calls[4].pixelSize, 15);
    // The old texture of the same device is freed when the new one is made.
    EXPECT_EQ(device.destroyed.size(), 3u);
}

// A counter with room made for its widest text gets a texture of that size at once and
// is drawn over it from its corner, so it gains digits without a new texture; a text
// wider still gets its own, and where the device cannot draw over a texture each text
// gets one of its own size, as without room.
TEST_F(TextTest, ACounterWithRoomForItsWidestTextGainsDigitsOverOneTexture) {
    device.updatable = true;
    Text& text = makeText("5");
    text.makeRoomFor("0000");
    draw(device);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 40);
    ASSERT_EQ(device.updates.size(), 1u);
    EXPECT_EQ(device.updates[0].bitmap.width, 10);
    EXPECT_EQ(device.draws.back().source.w, 10.0f);
    EXPECT_EQ(text.bitmap().width, 10);

    for (const char* digits : {"10", "100", "1000"}) {
        text.setText(digits);
        draw(device);
    }
    EXPECT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.updates.size(), 4u);
    EXPECT_EQ(device.draws.back().source.w, 40.0f);
    text.setText("10000");
    draw(device);
    EXPECT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[1].width, 50);

    test::RecordingDevice plain(1080, 1920);
    text.setText("7");
    draw(plain);
    ASSERT_FALSE(plain.uploads.empty());
    EXPECT_EQ(plain.uploads.back().width, 10);
    EXPECT_EQ(plain.draws.back().texture, TextureId{static_cast<uint32_t>(plain.uploads.size())});
    EXPECT_EQ(plain.draws.back().source.w, 10.0f);
}

// The sizes a text takes at times are made ready with each rasterisation, at the
// canvas's pixels, and at once for a text drawn already; its own size is not.
TEST_F(TextTest, SizesItTakesAreMadeReadyWheneverItIsRasterised) {
    Text& text = makeText("Go");
    text.setBold(true);
    text.takesFontSize(40);
    text.takesFontSize(34);
    text.takesFontSize(34);
    test::RecordingDevice halfSize(540, 960);
    draw(halfSize);
    ASSERT_EQ(rasteriser.prepared.size(), 1u);
    EXPECT_EQ(rasteriser.prepared[0].text, "Go");
    EXPECT_EQ(rasteriser.prepared[0].pixelSize, 17);
    EXPECT_TRUE(rasteriser.prepared[0].bold);

    draw(halfSize); // unchanged: nothing is made again
    EXPECT_EQ(rasteriser.prepared.size(), 1u);
    text.setText("Stop");
    draw(halfSize);
    ASSERT_EQ(rasteriser.prepared.size(), 2u);
    EXPECT_EQ(rasteriser.prepared[1].text, "Stop");

    text.takesFontSize(60); // drawn already: ready before it is drawn again
    ASSERT_EQ(rasteriser.prepared.size(), 3u);
    EXPECT_EQ(rasteriser.prepared[2].pixelSize, 30);
}

// Where the device allows, a redrawn text no larger than its texture goes over it and is
// drawn from its corner; a larger one gets a new texture (the old one freed), as does
// every change on a device that does not allow it (above).
TEST_F(TextTest, ARedrawnTextThatFitsGoesOverItsTexture) {
    device.updatable = true;
    Text& text = makeText("128");
    draw(device);
    text.setText("7");
    draw(device);
    ASSERT_EQ(device.uploads.size(), 1u);
    ASSERT_EQ(device.updates.size(), 1u);
    EXPECT_EQ(device.updates[0].texture, TextureId{1});
    EXPECT_EQ(device.updates[0].bitmap.width, 10);
    EXPECT_EQ(device.draws.back().texture, TextureId{1});
    EXPECT_EQ(device.draws.back().source.w, 10.0f);
    EXPECT_EQ(device.draws.back().source.h, 40.0f);

    text.setText(""); // nothing drawn, the texture kept
    draw(device);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(device.destroyed.empty());
    text.setText("12");
    draw(device);
    EXPECT_EQ(device.updates.size(), 2u);
    text.setText("1024"); // wider than the texture
    draw(device);
    EXPECT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.destroyed, std::vector<TextureId>{TextureId{1}});
    EXPECT_EQ(device.draws.back().texture, TextureId{2});
    text.setFontSize(60); // taller than the texture
    draw(device);
    EXPECT_EQ(device.uploads.size(), 3u);
    EXPECT_EQ(device.updates.size(), 2u);
}

TEST_F(TextTest, TheTextureOfAGoneTextIsFreedByTheNextFrame) {
    Text& text = makeText("12");
    draw(device);
    text.sceneObject().destroy();
    step();
    draw(device);
    ASSERT_EQ(device.destroyed.size(), 1u);
    EXPECT_EQ(device.destroyed[0], TextureId{1});
}

// Each device keeps the textures handed back to it: another device's frame never
// frees them, and a device that went first took its textures with it.
TEST_F(TextTest, ATextureGoesBackToTheDeviceThatMadeIt) {
    makeText("12");
    test::RecordingDevice other;
    draw(device);
    draw(other);
    EXPECT_TRUE(device.destroyed.empty());
    EXPECT_TRUE(other.destroyed.empty());
    draw(device);
    EXPECT_EQ(device.destroyed, std::vector<TextureId>{TextureId{1}});
    EXPECT_TRUE(other.destroyed.empty());
    {
        test::RecordingDevice gone;
        draw(gone);
    }
    draw(other);
    draw(device);
    EXPECT_EQ(other.destroyed, std::vector<TextureId>{TextureId{1}});
    EXPECT_EQ(device.destroyed, (std::vector<TextureId>{TextureId{1}, TextureId{2}}));
}

TEST_F(TextTest, EmptyOrInvisibleTextDrawsNothing) {
    Text& text = makeText("");
    draw(device);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(rasteriser.calls.empty());
    text.setText("x");
    text.setColour(Colour::clear());
    draw(device);
    EXPECT_TRUE(device.draws.empty());
}

struct AlignCase {
    HorizontalAlign across;
    VerticalAlign upDown;
    PixelRect dest; // top-left origin, as the device gets it
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, SitsInItsRectAsAligned) {
    // A 400 x 200 widget at the centre: device x 340..740, y 860..1060. "ab" is 20 x 40.
    Text& text = makeText("ab");
    text.setAlignment(GetParam().across, GetParam().upDown);
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const PixelRect d = device.draws[0].dest;
    const PixelRect e = GetParam().dest;
    EXPECT_FLOAT_EQ(d.x, e.x);
    EXPECT_FLOAT_EQ(d.y, e.y);
    EXPECT_FLOAT_EQ(d.w, e.w);
    EXPECT_FLOAT_EQ(d.h, e.h);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top, {340, 860, 20, 40}},
                                           AlignCase{HorizontalAlign::Centre, VerticalAlign::Middle, {530, 940, 20, 40}},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom, {720, 1020, 20, 40}}));

// The real faces of the system.
class SystemFontTest : public ::testing::Test {
protected:
    test::CapturingLog log;
};

int inkPixels(const Bitmap& b) {
    int ink = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) ink += b.pixel(x, y)[3] > 0;
    }
    return ink;
}

TEST_F(SystemFontTest, TheAnkhOfTheLivesCounterHasItsOwnGlyph) {
    SdlFontRasteriser fonts;
    EXPECT_TRUE(fonts.hasGlyph(U'\u2625', false));
    EXPECT_TRUE(fonts.hasGlyph(U'\u2625', true));
    Bitmap nine, lives;
    ASSERT_TRUE(fonts.rasterise("9", 40, false, HorizontalAlign::Left, nine));
    ASSERT_TRUE(fonts.rasterise("\u26259", 40, false, HorizontalAlign::Left, lives));
    EXPECT_GT(lives.width, nine.width);
    EXPECT_GT(inkPixels(lives), inkPixels(nine));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SystemFontTest, LinesStackAndBoldIsItsOwnFace) {
    SdlFontRasteriser fonts;
    Bitmap one, two, bold;
    ASSERT_TRUE(fonts.rasterise("lives", 30, false, HorizontalAlign::Centre, one));
    ASSERT_TRUE(fonts.rasterise("lives\nleft", 30, false, HorizontalAlign::Centre, two));
    ASSERT_TRUE(fonts.rasterise("lives", 30, true, HorizontalAlign::Centre, bold));
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_GT(inkPixels(bold), inkPixels(one));
}

// A face opens at the first size a text asks of it; a text at any size draws the same
// whichever size came first, bold or not, and whether a glyph question came before.
TEST_F(SystemFontTest, ATextDrawsTheSameWhicheverSizeItsFaceOpenedAt) {
    for (const bool bold : {false, true}) {
        SdlFontRasteriser fortyFirst, ninetyFirst, questionFirst;
        EXPECT_TRUE(questionFirst.hasGlyph(U'\u2625', bold));
        Bitmap a, b, c, warmUp;
        ASSERT_TRUE(fortyFirst.rasterise("Play 12", 40, bold, HorizontalAlign::Left, a));
        ASSERT_TRUE(ninetyFirst.rasterise("Shop", 90, bold, HorizontalAlign::Left, warmUp));
        ASSERT_TRUE(ninetyFirst.rasterise("Play 12", 40, bold, HorizontalAlign::Left, b));
        ASSERT_TRUE(questionFirst.rasterise("Play 12", 40, bold, HorizontalAlign::Left, c));
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.rgba, b.rgba) << "bold " << bold;
        EXPECT_EQ(a.rgba, c.rgba) << "bold " << bold;
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SystemFontTest, AMissingFontWarnsOnceAndDrawsNothing) {
    const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "jetpurr-no-such-font.ttf";
    SdlFontRasteriser fonts(nowhere, {});
    Bitmap out;
    EXPECT_FALSE(fonts.rasterise("12", 40, false, HorizontalAlign::Left, out));
    EXPECT_FALSE(fonts.rasterise("12", 40, true, HorizontalAlign::Left, out));
    EXPECT_FALSE(fonts.hasGlyph(U'1', false));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, nowhere.string()));
}

TEST_F(SystemFontTest, AMissingBoldFaceFallsBackToTheRegularOneWithOneWarning) {
    const std::filesystem::path regular = UiFontLocator::locate(UiFontLocator::regularFile);
    ASSERT_FALSE(regular.empty());
    SdlFontRasteriser fonts(regular, std::filesystem::temp_directory_path() / "jetpurr-no-bold.ttf");
    Bitmap plain, bold;
    ASSERT_TRUE(fonts.rasterise("12", 40, false, HorizontalAlign::Left, plain));
    ASSERT_TRUE(fonts.rasterise("12", 40, true, HorizontalAlign::Left, bold));
    ASSERT_TRUE(fonts.rasterise("12", 40, true, HorizontalAlign::Left, bold));
    EXPECT_GT(inkPixels(bold), inkPixels(plain));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    // The emboldened stand-in leaves the regular texts of the same size regular.
    Bitmap again;
    ASSERT_TRUE(fonts.rasterise("12", 40, false, HorizontalAlign::Left, again));
    EXPECT_EQ(again.rgba, plain.rgba);
}

// Texts of several sizes drawn in turn each look as they do alone.
TEST_F(SystemFontTest, SizesDrawnInTurnLookAsEachDoesAlone) {
    Bitmap large, small;
    {
        SdlFontRasteriser alone;
        ASSERT_TRUE(alone.rasterise("Score 128", 60, false, HorizontalAlign::Left, large));
    }
    {
        SdlFontRasteriser alone;
        ASSERT_TRUE(alone.rasterise("x2", 24, true, HorizontalAlign::Left, small));
    }
    SdlFontRasteriser fonts;
    Bitmap out;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(fonts.rasterise("Score 128", 60, false, HorizontalAlign::Left, out));
        EXPECT_EQ(out.rgba, large.rgba) << "round " << round;
        ASSERT_TRUE(fonts.rasterise("x2", 24, true, HorizontalAlign::Left, out));
        EXPECT_EQ(out.rgba, small.rgba) << "round " << round;
    }
}

// Each face and style is one font object, whichever sizes it draws, prepares or answers
// glyph questions at; only the emboldened stand-in for a lost bold face is another.
TEST_F(SystemFontTest, EachFaceOpensOneFontObjectForAllItsSizes) {
    SdlFontRasteriser fonts;
    Bitmap out;
    ASSERT_TRUE(fonts.rasterise("Play", 40, false, HorizontalAlign::Left, out));
    EXPECT_EQ(fonts.openFontObjects(), 1);
    ASSERT_TRUE(fonts.rasterise("Play", 60, false, HorizontalAlign::Left, out));
    ASSERT_TRUE(fonts.rasterise("Play", 24, false, HorizontalAlign::Left, out));
    fonts.prepare("Play", 44, false);
    EXPECT_EQ(fonts.openFontObjects(), 1);
    ASSERT_TRUE(fonts.rasterise("128", 96, true, HorizontalAlign::Left, out));
    ASSERT_TRUE(fonts.rasterise("128", 30, true, HorizontalAlign::Left, out));
    EXPECT_TRUE(fonts.hasGlyph(U'\u2625', true));
    EXPECT_EQ(fonts.openFontObjects(), 2);

    const std::filesystem::path regular = UiFontLocator::locate(UiFontLocator::regularFile);
    SdlFontRasteriser noBold(regular, std::filesystem::temp_directory_path() / "jetpurr-no-bold.ttf");
    for (const int size : {40, 60}) {
        ASSERT_TRUE(noBold.rasterise("12", size, false, HorizontalAlign::Left, out));
        ASSERT_TRUE(noBold.rasterise("12", size, true, HorizontalAlign::Left, out));
    }
    EXPECT_EQ(noBold.openFontObjects(), 2);
}

// Sizes of one face share its font object: texts of two sizes drawn in turn, each size
// drawing letters after the other (and a prepared third) has, look exactly as each does
// drawn alone, and again once every glyph is warm.
TEST_F(SystemFontTest, SizesOfOneFaceDrawnInTurnLookAsEachDoesAlone) {
    const char* const texts[] = {"Score 128", "Best 9047", "Shop AVA", "\u26253 lives"};
    const int sizes[] = {60, 24};
    for (const bool bold : {false, true}) {
        std::vector<Bitmap> alone;
        for (const char* text : texts) {
            for (const int size : sizes) {
                SdlFontRasteriser fresh;
                alone.emplace_back();
                ASSERT_TRUE(fresh.rasterise(text, size, bold, HorizontalAlign::Left, alone.back()));
            }
        }
        SdlFontRasteriser fonts;
        // The face opens at the size of a glyph question, neither of the two.
        EXPECT_TRUE(fonts.hasGlyph(U'A', bold));
        for (int round = 0; round < 2; ++round) {
            size_t shot = 0;
            for (const char* text : texts) {
                for (const int size : sizes) {
                    Bitmap inTurn;
                    ASSERT_TRUE(fonts.rasterise(text, size, bold, HorizontalAlign::Left, inTurn));
                    EXPECT_EQ(inTurn.width, alone[shot].width) << text << " at " << size << ", bold " << bold;
                    EXPECT_EQ(inTurn.height, alone[shot].height) << text << " at " << size << ", bold " << bold;
                    EXPECT_EQ(inTurn.rgba, alone[shot].rgba) << text << " at " << size << ", bold " << bold << ", round " << round;
                    fonts.prepare(text, 33, bold);
                    ++shot;
                }
            }
        }
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

} // namespace
} // namespace jp
