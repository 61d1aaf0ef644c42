/*
 * Checks how SpriteQuality exchanges pictures for variants whose quality follows an at sign in the
 * name, as in bush@1x. The static qual is shared by all batch loads, so the fixture resets it
 * around each of its tests and lets a new component set it. The exchange tests write PNG files to
 * a temporary folder, run a swap and compare names or pointers, where an equal pointer means that
 * the sprite was kept. The tests of sizes and names call static functions and need no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cats/SpriteQuality.h"
#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

struct AssetSizeCase {
    const char* given;
    const char* expected;
};

class SpriteQualityAssetSizeTest : public ::testing::TestWithParam<AssetSizeCase> {};

TEST_P(SpriteQualityAssetSizeTest, EmptyMeans1x) {
    EXPECT_EQ(SpriteQuality::setAssetSize(GetParam().given), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpriteQualityAssetSizeTest,
                         ::testing::Values(AssetSizeCase{"", "1x"}, AssetSizeCase{"4x", "4x"},
                                           AssetSizeCase{"2x", "2x"}));

// Pictures a loader finds in a temporary asset folder, and the quality of batch loads
// as a freshly created SpriteQuality leaves it.
class SpriteQualityTest : public ::testing::Test {
protected:
    // Clearing first makes sure that the 1x seen by a test comes from the component created here
    // and not from an earlier test.
    void SetUp() override {
        SpriteQuality::qual.clear();
        scene_.object("quality").addComponent<SpriteQuality>();
    }
    void TearDown() override { SpriteQuality::qual.clear(); }

    static std::shared_ptr<Sprite> named(const std::string& name) {
        return std::make_shared<Sprite>(name, test::solidBitmap(4, 4, Colour::white()), 100.0f);
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the scene that
    // loads from it.
    test::TempAssetFolder assets_;
    test::SceneFixture scene_;
};

TEST_F(SpriteQualityTest, CreatingOneSetsTheBatchQualityTo1x) { EXPECT_EQ(SpriteQuality::qual, "1x"); }

TEST_F(SpriteQualityTest, BatchLoadSwapsEachSpriteForItsVariantOrKeepsItWithAWarning) {
    assets_.writePng("background/bush@1x", test::solidBitmap(8, 8, Colour::white()));
    assets_.writePng("background/tree@1x", test::solidBitmap(8, 8, Colour::white()));
    const auto rock = named("rock@4x");
    // One sprite for each outcome: bush@4x has its quality replaced and becomes
    // background/bush@1x, rock has no 1x file, and tree has no quality yet and gets one appended.
    std::vector<std::shared_ptr<Sprite>> sprites{named("bush@4x"), rock, named("tree")};

    SpriteQuality::SetQualityBatch("background", sprites);

    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name(), "bush@1x");
    // The sprites from named are 4 pixels wide and the files 8, so the width shows that the
    // picture really came from the folder.
    EXPECT_EQ(sprites[0]->pixelWidth(), 8);
    EXPECT_EQ(sprites[1], rock);
    EXPECT_TRUE(scene_.log().has(LogLevel::Warning, "Asset not found: background/rock@1x"));
    EXPECT_EQ(sprites[2]->name(), "tree@1x");
}

// The main scene's backdrop runs three batches in a row, each emptying the cache at its
// end: a layer whose pictures are already of the batch's quality must keep them, or
// every picture after the first batch is decoded a second time and held twice.
TEST_F(SpriteQualityTest, ABatchKeepsPicturesAlreadyOfItsQualityEvenWithTheCacheEmptied) {
    assets_.writePng("background/cloud@1x", test::solidBitmap(8, 8, Colour::white()));
    assets_.writePng("background/kite@1x", test::solidBitmap(8, 8, Colour::white()));
    const auto cloud = Resources::load<Sprite>("background/cloud@1x");
    const auto kite = Resources::load<Sprite>("background/kite@1x");
    ASSERT_TRUE(cloud && kite);
    // With the cache empty, loading again would build new Sprite objects, so equal pointers below
    // show that the batch loaded nothing for them.
    Resources::clearCache();
    std::vector<std::shared_ptr<Sprite>> sprites{cloud, kite};

    SpriteQuality::SetQualityBatch("background", sprites);

    EXPECT_EQ(sprites[0], cloud);
    EXPECT_EQ(sprites[1], kite);
}

TEST_F(SpriteQualityTest, SetQualityJoinsFolderAndNameWithoutASlash) {
    assets_.writePng("coins/coin@4x", test::solidBitmap(16, 16, Colour::white()));
    SceneObject& holder = scene_.object("holder");
    auto& quality = holder.addComponent<SpriteQuality>();
    auto& parentRenderer = holder.addComponent<SpriteRenderer>();
    auto& childRenderer = scene_.object("child", &holder).addComponent<SpriteRenderer>();
    parentRenderer.setSprite(named("coin@1x"));
    const auto gem = named("gem@1x");
    childRenderer.setSprite(gem);

    // The folder brings its own slash here, while SetQualityBatch is given "background" without
    // one. The path is built as "coins/" + "coin" + "@4x".
    quality.SetQuality("coins/", "4x");

    EXPECT_EQ(parentRenderer.sprite()->name(), "coin@4x");
    EXPECT_EQ(childRenderer.sprite(), gem); // no coins/gem@4x: unchanged
    // Both renderers are collected, the holder's own and the child's, even though only one of them
    // found a new picture.
    EXPECT_EQ(quality.renderers.size(), 2u);
}

struct QualityNameCase {
    const char* name;
    const char* quality;
    bool matches;
};

class SpriteQualityNameTest : public ::testing::TestWithParam<QualityNameCase> {};

// The second piece is compared whole: "mask@4x@b" gives 4x and matches, "mask@40x" gives 40x and
// does not. "mask@" has an empty second piece that equals an empty quality, while "mask" has no
// second piece at all.
TEST_P(SpriteQualityNameTest, TheSecondPieceAtTheAtSignIsTheQuality) {
    EXPECT_EQ(SpriteQuality::isForQuality(GetParam().name, GetParam().quality), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Names, SpriteQualityNameTest,
                         ::testing::Values(QualityNameCase{"mask@4x", "4x", true},
                                           QualityNameCase{"mask@1x", "4x", false},
                                           QualityNameCase{"mask", "4x", false},
                                           QualityNameCase{"mask@4x@b", "4x", true},
                                           QualityNameCase{"mask@40x", "4x", false},
                                           QualityNameCase{"mask@", "", true}));

} // namespace
} // namespace jp
