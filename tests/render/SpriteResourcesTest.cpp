/*
 * Checks how sprites get from PNG files to the screen: the scale read from a name, loading and
 * caching by path, the listing of folders, and the late decoding and upload of pixels. Tests write
 * small pictures into a temporary asset folder, load them through Resources and compare pointers,
 * sizes and captured log lines; an equal pointer means the cache answered. The last tests go
 * around Resources, handing a Sprite its bitmap directly or calling ImageCodec.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

using test::solidBitmap;

struct PpuCase {
    const char* stem;
    float pixelsPerUnit;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its stem
// instead of as raw bytes.
void PrintTo(const PpuCase& c, std::ostream* out) { *out << '"' << c.stem << '"'; }

class PixelsPerUnitTest : public ::testing::TestWithParam<PpuCase> {};

TEST_P(PixelsPerUnitTest, ComesFromTheQualitySuffix) {
    EXPECT_FLOAT_EQ(Sprite::pixelsPerUnitForName(GetParam().stem), GetParam().pixelsPerUnit);
}

// Only '@', a positive whole number and a final 'x' count, at 100 pixels per unit for each step:
// "@4x" gives 400. With no number, zero, a minus sign, or letters after the 'x', the name falls
// back to 100.
INSTANTIATE_TEST_SUITE_P(Names, PixelsPerUnitTest,
                         ::testing::Values(PpuCase{"coin", 100}, PpuCase{"coin@1x", 100}, PpuCase{"coin@4x", 400},
                                           PpuCase{"coin@2x", 200}, PpuCase{"coin@", 100}, PpuCase{"coin@x", 100},
                                           PpuCase{"coin@0x", 100}, PpuCase{"coin@-2x", 100},
                                           PpuCase{"coin@hd", 100}, PpuCase{"coin@4xl", 100}));

class SpriteResourcesTest : public ::testing::Test {
protected:
    test::CapturingLog log_;
    // Tests here load without setting a root first, so they depend on this folder becoming the
    // asset root when it is made.
    test::TempAssetFolder assets_;
};

TEST_F(SpriteResourcesTest, QualityVariantsShareOneWorldSize) {
    assets_.writePng("cat/mask@1x", solidBitmap(30, 20, Colour::white()));
    assets_.writePng("cat/mask@4x", solidBitmap(120, 80, Colour::white()));

    const auto low = Resources::load<Sprite>("cat/mask@1x");
    const auto high = Resources::load<Sprite>("cat/mask@4x");
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->name(), "mask@1x");
    EXPECT_EQ(high->name(), "mask@4x");
    EXPECT_EQ(high->pixelWidth(), 120);
    // 30 pixels at 100 per unit and 120 pixels at 400 per unit both come to 0.3 units, so a
    // variant can be swapped without changing the layout.
    EXPECT_FLOAT_EQ(low->size().x, 0.3f);
    EXPECT_FLOAT_EQ(low->size().y, 0.2f);
    EXPECT_FLOAT_EQ(high->size().x, low->size().x);
    EXPECT_FLOAT_EQ(high->size().y, low->size().y);
}

TEST_F(SpriteResourcesTest, DecodesPixelsAsRgba) {
    assets_.writePng("dot", solidBitmap(2, 2, Colour::fromBytes(10, 200, 30, 128)));
    const auto dot = Resources::load<Sprite>("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(test::pixelAt(dot->pixels(), 1, 1), (test::Rgba{10, 200, 30, 128}));
}

TEST_F(SpriteResourcesTest, LoadsAreCachedUntilTheCacheIsCleared) {
    assets_.writePng("coin@4x", solidBitmap(4, 4, Colour::white()));
    const auto first = Resources::load<Sprite>("coin@4x");
    // The path is normalised before the cache is asked, so "./" in front still finds the same
    // entry.
    EXPECT_EQ(Resources::load<Sprite>("./coin@4x"), first);
    Resources::clearCache();
    const auto again = Resources::load<Sprite>("coin@4x");
    ASSERT_TRUE(again);
    // The first sprite is still held here, so its address cannot be reused and a different pointer
    // proves a new load.
    EXPECT_NE(again, first);
}

// A cache is of one asset folder: a program that points at another (as each test of a
// test program may) reads that folder's pictures, not the first folder's.
TEST_F(SpriteResourcesTest, AnotherRootIsReadAfresh) {
    assets_.writePng("dot", solidBitmap(1, 1, Colour::white()));
    const test::TempAssetFolder other;
    other.writePng("dot", solidBitmap(3, 3, Colour::white()));
    // Both folders hold a "dot", 1 and 3 pixels wide, so the width tells which folder the picture
    // came from.
    Resources::setRoot(assets_.path());
    ASSERT_TRUE(Resources::load<Sprite>("dot"));
    Resources::setRoot(other.path());
    const auto dot = Resources::load<Sprite>("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->pixels().width, 3);
}

// A name with no file is an ordinary answer and stays below warning level, unlike a file that
// exists but cannot be read.
TEST_F(SpriteResourcesTest, MissingSpriteIsNullWithoutWarningOrError) {
    EXPECT_EQ(Resources::load<Sprite>("nothing/here@4x"), nullptr);
    EXPECT_TRUE(Resources::loadAll<Sprite>("no_such_folder").empty());
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(SpriteResourcesTest, DamagedFileIsNullWithAWarning) {
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the load reads them.
    std::ofstream(assets_.path() / "broken.png") << "not a png at all";
    EXPECT_EQ(Resources::load<Sprite>("broken"), nullptr);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "Resources: cannot read sprite "));
}

TEST_F(SpriteResourcesTest, PathsOutsideTheRootAreRefused) {
    // A real picture beside the root, so that only the refusal can make the load fail.
    const std::string beside = assets_.path().filename().string() + "-beside";
    const std::filesystem::path besideFile = assets_.path().parent_path() / (beside + ".png");
    assets_.writePng("../" + beside, solidBitmap(1, 1, Colour::white()));
    ASSERT_TRUE(std::filesystem::exists(besideFile));

    // Three ways out of the root: climbing at once, going down one folder and then up two, and an
    // absolute path. The last two show that it is not enough to look for a leading "..".
    EXPECT_EQ(Resources::load<Sprite>("../" + beside), nullptr);
    EXPECT_EQ(Resources::load<Sprite>("sub/../../" + beside), nullptr);
    EXPECT_EQ(Resources::load<Sprite>((assets_.path().parent_path() / beside).string()), nullptr);
    EXPECT_TRUE(Resources::loadAll<Sprite>("..").empty());
    EXPECT_TRUE(log_.has(LogLevel::Warning, "Resources: refused sprite path outside the asset root: ../" + beside));
    EXPECT_TRUE(log_.has(LogLevel::Warning, "Resources: refused sprite folder outside the asset root: .."));
    // This file lies next to the temporary folder rather than in it, so the test removes it by
    // itself.
    std::filesystem::remove(besideFile);
}

TEST_F(SpriteResourcesTest, LoadAllListsPngsInNaturalOrder) {
    for (const char* name : {"frame10@4x", "frame2@4x", "frame1@4x", "Frame3@4x"}) {
        assets_.writePng(std::string("anim/") + name, solidBitmap(1, 1, Colour::white()));
    }
    // A file that is no PNG and a picture in a subfolder must both be left out: the listing takes
    // only the folder's own PNG files.
    std::ofstream(assets_.path() / "anim" / "notes.txt") << "not a sprite";
    std::filesystem::create_directories(assets_.path() / "anim" / "sub");
    assets_.writePng("anim/sub/hidden@4x", solidBitmap(1, 1, Colour::white()));

    std::vector<std::string> names;
    for (const auto& sprite : Resources::loadAll<Sprite>("anim")) names.push_back(sprite->name());
    // Runs of digits compare as numbers, so frame2 comes before frame10. Case still counts, which
    // puts "Frame3" ahead of the lower-case names although its number is higher than 1 and 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Frame3@4x", "frame1@4x", "frame2@4x", "frame10@4x"}));
    // The folder load and a single load hand out the same cached sprite.
    EXPECT_EQ(Resources::loadAll<Sprite>("anim")[1], Resources::load<Sprite>("anim/frame1@4x"));
}

// A folder is listed on disk once (patterns load their coins' folder as each one
// spawns); clearing the caches, or another root, reads it afresh.
TEST_F(SpriteResourcesTest, AFolderIsListedOnceUntilTheCachesClear) {
    assets_.writePng("spin/0@4x", solidBitmap(1, 1, Colour::white()));
    ASSERT_EQ(Resources::loadAll<Sprite>("spin").size(), 1u);
    // Written after the folder was listed, so both calls below still answer 1 from the remembered
    // listing. After clearCache the disk is read again and gives 2.
    assets_.writePng("spin/1@4x", solidBitmap(1, 1, Colour::white()));
    EXPECT_EQ(Resources::listFolder("spin", ".png").size(), 1u);
    EXPECT_EQ(Resources::loadAll<Sprite>("spin").size(), 1u);
    Resources::clearCache();
    EXPECT_EQ(Resources::loadAll<Sprite>("spin").size(), 2u);
}

TEST_F(SpriteResourcesTest, LoadAllSkipsDamagedFiles) {
    assets_.writePng("set/a", solidBitmap(1, 1, Colour::white()));
    // A damaged file costs only its own place in the list; the list holds no null for it.
    std::ofstream(assets_.path() / "set" / "b.png") << "garbage";
    const auto all = Resources::loadAll<Sprite>("set");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "a");
}

// A picture from a file is decoded only for a device that draws it, and once uploaded
// its pixels live on the device: a later device or caller has them decoded again.
TEST_F(SpriteResourcesTest, PixelsAreDecodedForADrawingDeviceAndLeftToIt) {
    const Bitmap picture = test::splitBitmap(4, 2, Colour::fromBytes(255, 0, 0), Colour::fromBytes(0, 0, 255, 64));
    assets_.writePng("cat@4x", picture);
    const auto cat = Resources::load<Sprite>("cat@4x");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->pixelWidth(), 4);
    EXPECT_EQ(cat->pixelHeight(), 2);
    EXPECT_FALSE(cat->pixelsInMemory()) << "a load reads only the header";

    NullRenderDevice headless;
    EXPECT_TRUE(cat->texture(headless));
    EXPECT_FALSE(cat->pixelsInMemory()) << "a device that draws nothing needs no pixels";

    // The second round is the one that matters: the first device took the pixels with it, so the
    // sprite has to decode its file again for the next device.
    for (int device = 0; device < 2; ++device) {
        SdlRenderDevice drawing(8, 8);
        ASSERT_TRUE(drawing.ready());
        EXPECT_TRUE(cat->texture(drawing)) << "device " << device;
        EXPECT_FALSE(cat->pixelsInMemory()) << "device " << device;
        // The device drew it from its own copy.
        drawing.beginFrame(Colour::black());
        // Source and target are the same 4 x 2 rectangle, with no turn and a white tint, so frame
        // pixel (0, 0) is the picture's red left side unchanged.
        drawing.drawTexture(cat->texture(drawing), {0, 0, 4, 2}, {0, 0, 4, 2}, 0.0f, {0, 0}, Colour::white());
        drawing.endFrame();
        Bitmap frame;
        ASSERT_TRUE(drawing.readPixels(frame));
        EXPECT_EQ(test::pixelAt(frame, 0, 0), (test::Rgba{255, 0, 0, 255})) << "device " << device;
    }
    // Asking for the pixels decodes the file once more, and the bytes must match the source,
    // including the alpha of 64.
    EXPECT_EQ(cat->pixels().rgba, picture.rgba);
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
}

// A file damaged after its header was read draws as nothing, said once.
TEST_F(SpriteResourcesTest, APictureDamagedAfterItsHeaderWasReadDrawsNothing) {
    assets_.writePng("cat@4x", solidBitmap(4, 4, Colour::white()));
    const auto cat = Resources::load<Sprite>("cat@4x");
    ASSERT_TRUE(cat);
    // A PNG starts with an 8 byte signature and a 25 byte header chunk, 33 bytes in all. Cutting
    // at 40 keeps the size readable but leaves no complete picture data behind it.
    std::filesystem::resize_file(assets_.path() / "cat@4x.png", 40);
    SdlRenderDevice drawing(8, 8);
    EXPECT_FALSE(cat->texture(drawing));
    // This is a second attempt on the same damaged file, yet the count below stays at one warning:
    // the failure is remembered.
    EXPECT_TRUE(cat->pixels().rgba.empty());
    EXPECT_EQ(cat->pixelWidth(), 4) << "its size stays what the header said";
    EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "Resources: cannot read sprite "));
}

TEST(SpriteTexture, UploadsOncePerDevice) {
    const Sprite sprite("s", solidBitmap(2, 2, Colour::white()), 100.0f);
    NullRenderDevice first;
    const TextureId id = sprite.texture(first);
    EXPECT_TRUE(id);
    EXPECT_EQ(sprite.texture(first), id);

    NullRenderDevice second;
    // Without this extra texture both devices could give out the same first id, and the last check
    // could not tell a new upload from a reused id.
    second.createTexture(solidBitmap(1, 1, Colour::white())); // so its ids differ from first's
    const TextureId other = sprite.texture(second);
    EXPECT_TRUE(other);
    EXPECT_NE(other, id);
}

TEST(ImageCodecTest, SavesAndLoadsTheSamePixels) {
    test::TempAssetFolder folder;
    // The half-transparent blue makes the round trip show that colour is kept as it is and not
    // multiplied by alpha: 255 at alpha 64 must come back as 255.
    Bitmap image = test::splitBitmap(3, 2, Colour::fromBytes(255, 0, 0), Colour::fromBytes(0, 0, 255, 64));
    const auto file = folder.path() / "round.png";
    std::string error;
    ASSERT_TRUE(ImageCodec::savePng(image, file, error)) << error;
    Bitmap back;
    ASSERT_TRUE(ImageCodec::loadPng(file, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(ImageCodecTest, RefusesWhatItCannotDo) {
    test::TempAssetFolder folder;
    std::string error;
    Bitmap out;
    EXPECT_FALSE(ImageCodec::loadPng(folder.path() / "missing.png", out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check can only pass if savePng itself wrote a message.
    error.clear();
    EXPECT_FALSE(ImageCodec::savePng(Bitmap{}, folder.path() / "empty.png", error));
    EXPECT_FALSE(error.empty());
    // The folder "no" does not exist: savePng reports failure and does not create missing folders.
    EXPECT_FALSE(ImageCodec::savePng(solidBitmap(1, 1, Colour::white()), folder.path() / "no" / "dir.png", error));
}

} // namespace
} // namespace jp
