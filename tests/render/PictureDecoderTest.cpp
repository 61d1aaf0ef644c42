#include "platform/pictures/PictureDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/base/Log.h"
#include "platform/pictures/PictureReduction.h"
#include "platform/pictures/Sprite.h"
#include "platform/headless/NullRenderDevice.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// A picture of its own for each index: sizes and colours differ.
Bitmap pictureNumber(int n) {
    Bitmap b;
    b.width = 3 + n;
    b.height = 2 + 2 * n;
    b.rgba.resize(static_cast<size_t>(b.width) * b.height * 4);
    for (size_t i = 0; i < b.rgba.size(); ++i) b.rgba[i] = static_cast<uint8_t>(i * 7 + n * 31);
    return b;
}

// A device that asks for the pixels, as a window's does.
class PixelDevice : public NullRenderDevice {
public:
    PixelDevice() : NullRenderDevice(8, 8) {}
    bool needsPixels() const override { return true; }
};

// A window's device, which holds pictures at the size they are drawn; it keeps what it
// is given.
class FittingDevice : public PixelDevice {
public:
    bool fitsPicturesToDrawnSize() const override { return true; }
    TextureId createPictureTexture(const Bitmap& bitmap) override {
        uploaded.push_back(bitmap);
        return createTexture(bitmap);
    }
    std::vector<Bitmap> uploaded;
};

class PictureDecoderTest : public ::testing::Test {
protected:
    // Writes `count` pictures and makes a sprite of each file, as Resources does.
    void makeSprites(int count) {
        for (int n = 0; n < count; ++n) {
            const Bitmap b = pictureNumber(n);
            const auto file = (folder_.path() / std::to_string(n)).replace_extension(".png");
            std::string error;
            ASSERT_TRUE(ImageCodec::savePng(b, file, error)) << error;
            pictures_.push_back(b);
            sprites_.push_back(std::make_shared<Sprite>("p", file, b.width, b.height, 100.0f));
        }
    }
    std::vector<PictureDecoder::Request> all() const {
        std::vector<PictureDecoder::Request> list;
        for (const auto& s : sprites_) list.push_back({s.get()});
        return list;
    }

    test::TempFolder folder_;
    PixelDevice device_;
    std::vector<Bitmap> pictures_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

TEST(PictureDecoder, WorkersFollowTheMachineAndLeaveOneThreadToTheDrawing) {
    const struct {
        unsigned hardwareThreads;
        int workers;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {15, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(PictureDecoder::workersFor(c.hardwareThreads), c.workers) << c.hardwareThreads << " threads";
    }
    EXPECT_EQ(PictureDecoder(7).workers(), 2);
    EXPECT_EQ(PictureDecoder(-1).workers(), 0);
}

// Asked in the order given, backwards, or some never: each sprite asked for holds its own
// file's pixels, and those never asked for are not kept.
TEST_F(PictureDecoderTest, EveryPictureAskedForGetsItsOwnPixelsWhateverTheOrder) {
    const struct {
        const char* name;
        std::vector<int> asked;
    } orders[] = {{"in order", {0, 1, 2, 3, 4, 5}}, {"backwards", {5, 4, 3, 2, 1, 0}}, {"some", {4, 0, 2}}};
    for (int workers : {1, 2}) {
        for (const auto& order : orders) {
            SCOPED_TRACE(order.name);
            SCOPED_TRACE(workers);
            sprites_.clear();
            pictures_.clear();
            makeSprites(6);
            PictureDecoder decoder(workers);
            decoder.start(all());
            for (int n : order.asked) {
                decoder.deliver(*sprites_[n], device_);
                const Bitmap& got = sprites_[n]->pixels();
                EXPECT_EQ(got.width, pictures_[n].width) << n;
                EXPECT_EQ(got.rgba, pictures_[n].rgba) << n;
            }
            decoder.finish();
            for (int n = 0; n < 6; ++n) {
                const bool asked = std::find(order.asked.begin(), order.asked.end(), n) != order.asked.end();
                EXPECT_EQ(sprites_[n]->pixelsInMemory(), asked) << n;
            }
            EXPECT_LE(decoder.delivered(), order.asked.size());
        }
    }
}

std::atomic<int> decodesBegun{0};

bool countingDecode(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    ++decodesBegun;
    return ImageCodec::loadPng(file, out, error);
}

// However fast the workers are, no more than two pictures are decoded and not yet handed
// over: the first frame's memory grows by two pictures at most.
TEST_F(PictureDecoderTest, NoMoreThanTwoPicturesWaitAtOnce) {
    makeSprites(6);
    decodesBegun = 0;
    PictureDecoder decoder(2, &countingDecode);
    decoder.start(all());
    while (decodesBegun < 2) std::this_thread::yield();
    // Nothing taken: the workers wait, however long this one looks away.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(decodesBegun, 2);
    // Sprites 0 and 1 were taken by the workers; handing one over lets one more start.
    decoder.deliver(*sprites_[0], device_);
    EXPECT_TRUE(sprites_[0]->pixelsInMemory());
    while (decodesBegun < 3) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(decodesBegun, 3);
    EXPECT_EQ(decoder.delivered(), 1u);
    // Ending with pictures decoded and never asked for frees them and stops the workers.
    decoder.finish();
    EXPECT_FALSE(sprites_[1]->pixelsInMemory());
    EXPECT_FALSE(sprites_[2]->pixelsInMemory());
}

// A window's first frame decodes while its renderer is made, when nothing can be drawn
// yet: a start that may hold them all decodes every picture before any is asked for.
TEST_F(PictureDecoderTest, AStartThatMayHoldThemAllDecodesThemAllUnasked) {
    makeSprites(6);
    decodesBegun = 0;
    PictureDecoder decoder(2, &countingDecode);
    decoder.start(all(), 6);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (decodesBegun < 6 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(decodesBegun, 6);
    for (int n = 0; n < 6; ++n) {
        decoder.deliver(*sprites_[n], device_);
        EXPECT_EQ(sprites_[n]->pixels().rgba, pictures_[n].rgba) << n;
    }
    EXPECT_EQ(decoder.delivered(), 6u);
    decoder.finish();
}

// A picture also drawn by something outside the list (a particle system) may reach the
// device before its turn: its decoded copy is then dropped, not kept beside the texture.
TEST_F(PictureDecoderTest, APictureUploadedBeforeItsTurnKeepsNoDecodedCopy) {
    makeSprites(3);
    decodesBegun = 0;
    PictureDecoder decoder(2, &countingDecode);
    decoder.start(all());
    while (decodesBegun < 2) std::this_thread::yield();
    ASSERT_TRUE(sprites_[1]->texture(device_));
    EXPECT_FALSE(sprites_[1]->pixelsInMemory());
    decoder.deliver(*sprites_[1], device_);
    EXPECT_FALSE(sprites_[1]->pixelsInMemory());
    decoder.deliver(*sprites_[0], device_);
    EXPECT_TRUE(sprites_[0]->pixelsInMemory());
    decoder.finish();
}

// A picture to be uploaded reduced is reduced on the worker: its upload is the reduction
// the sprite would make itself, without reading the file again. A picture listed twice
// is reduced for the larger of its draws, and one then drawn larger than its reduction
// allows decodes its file for the detail.
TEST_F(PictureDecoderTest, APictureToBeUploadedReducedIsReducedOnTheWorker) {
    makeSprites(6);
    FittingDevice device;
    const Sprite& small = *sprites_[1];  // 4 x 4
    const Sprite& middle = *sprites_[3]; // 6 x 8
    const Sprite& large = *sprites_[5];  // 8 x 12
    ASSERT_EQ(small.texelSizeFor(device, 2, 2), 2);
    ASSERT_EQ(large.texelSizeFor(device, 2, 3), 4);
    std::vector<PictureDecoder::Request> requests;
    PictureDecoder::request(requests, &small, 2);
    PictureDecoder::request(requests, &large, 4);
    PictureDecoder::request(requests, &middle, 2);
    PictureDecoder::request(requests, &large, 2);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].texelSize, 2);

    decodesBegun = 0;
    PictureDecoder decoder(2, &countingDecode);
    decoder.start(requests, requests.size());
    while (decodesBegun < 3) std::this_thread::yield(); // none left to the sprites
    for (const PictureDecoder::Request& r : requests) decoder.deliver(*r.sprite, device);
    decoder.finish();
    EXPECT_EQ(decodesBegun, 3);
    EXPECT_FALSE(small.pixelsInMemory()); // only the reductions are held
    EXPECT_FALSE(small.needsDecodingFor(device));
    std::filesystem::remove(small.file());
    std::filesystem::remove(large.file());

    Bitmap expected;
    ASSERT_TRUE(small.texture(device, 2, 2));
    EXPECT_EQ(small.texelSize(), 2);
    PictureReduction::reduce(pictures_[1], 2, expected);
    EXPECT_EQ(device.uploaded.back().rgba, expected.rgba);
    ASSERT_TRUE(large.texture(device, 2, 3)); // drawn small here, larger elsewhere
    EXPECT_EQ(large.texelSize(), 2);
    PictureReduction::reduce(pictures_[5], 2, expected);
    EXPECT_EQ(device.uploaded.back().rgba, expected.rgba);
    ASSERT_TRUE(middle.texture(device, 6, 8)); // at full size after all
    EXPECT_EQ(middle.texelSize(), 1);
    EXPECT_EQ(device.uploaded.back().rgba, pictures_[3].rgba);
    EXPECT_EQ(device.uploaded.size(), 3u);
}

TEST_F(PictureDecoderTest, WithoutWorkersNothingStartsAndSpritesDecodeThemselves) {
    makeSprites(3);
    decodesBegun = 0;
    PictureDecoder decoder(0, &countingDecode);
    decoder.start(all());
    decoder.deliver(*sprites_[1], device_);
    decoder.finish();
    EXPECT_EQ(decodesBegun, 0);
    EXPECT_FALSE(sprites_[1]->pixelsInMemory());
    EXPECT_EQ(sprites_[1]->pixels().rgba, pictures_[1].rgba);
}

// A file damaged since its header was read, or grown to another size, is not handed
// over: the sprite decodes it itself and says what is wrong, once, as without workers.
TEST_F(PictureDecoderTest, AFileThatNoLongerDecodesAsItsHeaderSaidIsLeftToTheSprite) {
    makeSprites(3);
    test::CapturingLog log;
    {
        std::ofstream damaged(sprites_[0]->file(), std::ios::binary | std::ios::trunc);
        damaged << "\x89PNG\r\n\x1a\n not a picture";
    }
    std::string error;
    ASSERT_TRUE(ImageCodec::savePng(pictureNumber(5), sprites_[1]->file(), error)) << error;
    PictureDecoder decoder(2);
    decoder.start(all());
    for (const auto& sprite : sprites_) decoder.deliver(*sprite, device_);
    decoder.finish();
    EXPECT_FALSE(sprites_[0]->pixelsInMemory());
    EXPECT_FALSE(sprites_[1]->pixelsInMemory());
    EXPECT_TRUE(sprites_[0]->pixels().empty());
    EXPECT_TRUE(sprites_[1]->pixels().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(sprites_[2]->pixels().rgba, pictures_[2].rgba);
}

} // namespace
} // namespace jp
