#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/ShopSceneFixture.h"

namespace jp {
namespace {

// Every picture of the interface is drawn from pixels it has: in a 1080-wide window (the
// canvas's own reference size) no picture is stretched beyond its pixel size, so no
// button, panel or icon shows the blur of an upscaled small picture.
// "Name: drawn WxH from a WxH picture" for each picture on screen drawn larger than it is.
std::vector<std::string> upscaledPictures(const Scene& scene, int screenWidth, int screenHeight) {
    std::vector<std::string> faults;
    for (Image* image : scene.findComponents<Image>(true)) {
        const Sprite* sprite = image->sprite().get();
        const RectTransform* rect = image->sceneObject().getComponent<RectTransform>();
        if (!sprite || !rect) continue;
        const UiRect box = rect->screenRect(screenWidth, screenHeight);
        float w = box.w;
        float h = box.h;
        if (image->preserveAspect()) {
            const float fit = std::min(w / sprite->pixelWidth(), h / sprite->pixelHeight());
            w = sprite->pixelWidth() * fit;
            h = sprite->pixelHeight() * fit;
        }
        // Half a pixel of rounding either way.
        if (w > sprite->pixelWidth() + 0.5f || h > sprite->pixelHeight() + 0.5f) {
            faults.push_back(image->sceneObject().name() + " (" + sprite->name() + "): drawn " +
                             std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
                             " from " + std::to_string(sprite->pixelWidth()) + "x" +
                             std::to_string(sprite->pixelHeight()));
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class UiPictureResolutionTest : public test::CatSelectSceneFixture, public ::testing::Test {};

TEST_F(UiPictureResolutionTest, TheMainScenesPicturesAreDrawnAtMostAtTheirPixelSize) {
    // Title, HUD, fuel gauge and the game-over panel are all built with the scene.
    ASSERT_TRUE(open());
    const std::vector<std::string> faults = upscaledPictures(engine().scene(), screenWidth, screenHeight);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(UiPictureResolutionTest, TheCatSelectionsPicturesAreDrawnAtMostAtTheirPixelSize) {
    ASSERT_TRUE(openCatSelect());
    const std::vector<std::string> faults = upscaledPictures(engine().scene(), screenWidth, screenHeight);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

class ShopPictureResolutionTest : public test::ShopSceneFixture, public ::testing::Test {};

TEST_F(ShopPictureResolutionTest, TheShopsPicturesAreDrawnAtMostAtTheirPixelSize) {
    ASSERT_TRUE(open());
    const std::vector<std::string> faults = upscaledPictures(engine().scene(), screenWidth, screenHeight);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

} // namespace
} // namespace jp
