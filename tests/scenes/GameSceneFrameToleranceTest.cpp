#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/base/Colour.h"
#include "platform/pictures/FontRasteriser.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "scenes/GameSceneFixture.h"
#include "support/FrameComparison.h"

namespace jp {
namespace {

// The render test's frames are 270x480; the tolerance is tried on frames of that size.
constexpr int shotWidth = 270;
constexpr int shotHeight = 480;
constexpr int titleFrames = 60;

// The faces as another hinting draws them: the same boxes, every glyph's coverage
// shifted by half a pixel, so that each edge moves and shades anew as a FreeType setting
// would.
class HalfPixelShiftedFonts : public FontRasteriser {
public:
    explicit HalfPixelShiftedFonts(FontRasteriser& faces) : faces_(faces) {}
    bool rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign, Bitmap& out) override {
        if (!faces_.rasterise(utf8, pixelSize, bold, lineAlign, drawn_)) return false;
        out.width = drawn_.width;
        out.height = drawn_.height;
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const int left = x > 0 ? drawn_.pixel(x - 1, y)[3] : 0;
                const int right = drawn_.pixel(x, y)[3];
                out.pixel(x, y)[3] = static_cast<uint8_t>((left + right + 1) / 2);
            }
        }
        return true;
    }
    bool hasGlyph(char32_t codePoint, bool bold) override { return faces_.hasGlyph(codePoint, bold); }

private:
    FontRasteriser& faces_;
    Bitmap drawn_;
};

using SceneChange = std::function<void(test::GameSceneFixture&)>;

// The title at the render test's size, with `change` made to the scene just before it is
// drawn (the scene's own behaviours would undo some changes in a frame).
Bitmap titleFrame(const SceneChange& change) {
    test::GameSceneFixture scene;
    scene.engine().setScreenSize(shotWidth, shotHeight);
    EXPECT_TRUE(scene.open());
    scene.step(titleFrames - 1);
    change(scene);
    SdlRenderDevice device(shotWidth, shotHeight);
    EXPECT_TRUE(device.ready());
    SceneRenderer renderer;
    renderer.drawFrame(scene.engine().scene(), device);
    Bitmap frame;
    EXPECT_TRUE(device.readPixels(frame));
    return frame;
}

// "Parent/Child" names a child by its path below the first object of that name.
SceneObject& objectAt(test::GameSceneFixture& scene, const std::string& path) {
    const size_t slash = path.find('/');
    SceneObject& top = scene.find(path.substr(0, slash));
    if (slash == std::string::npos) return top;
    SceneObject* child = top.findChild(path.substr(slash + 1));
    EXPECT_NE(child, nullptr) << path;
    return child ? *child : top;
}

SceneChange hide(const std::string& path) {
    return [path](test::GameSceneFixture& scene) { objectAt(scene, path).setActive(false); };
}

SceneChange nudge(const std::string& widget, Vector2 by) {
    return [widget, by](test::GameSceneFixture& scene) {
        RectTransform& rect = scene.component<RectTransform>(widget);
        rect.setAnchoredPosition(rect.anchoredPosition() + by);
    };
}

struct Change {
    const char* what;
    SceneChange make;
    bool passes;
};

TEST(GameSceneFrameTolerance, LetsAnotherFontHintingThroughButNotAMissingAMovedOrARecolouredElement) {
    const Bitmap reference = titleFrame([](test::GameSceneFixture&) {});
    FontRasteriser& faces = FontRasteriser::current();
    // Canvas units: the 1080-wide canvas is drawn 270 wide, so 8 units are 2 pixels.
    const std::vector<Change> changes{
        {"nothing: the frame is drawn alike", [](test::GameSceneFixture&) {}, true},
        {"the shop button hidden", hide("Shop Button"), false},
        {"the round sound button hidden", hide("Sound Button"), false},
        {"the cats button's paw icon hidden", hide("Cat Select Button/Icon"), false},
        {"the title's flying cat hidden", hide("Hero Cat"), false},
        {"the cat badge's face hidden", hide("Cat Face"), false},
        {"the shop button 2 pixels to the right", nudge("Shop Button", {8.0f, 0.0f}), false},
        {"the play button 2 pixels down", nudge("Play Button", {0.0f, -8.0f}), false},
        {"the cats button's label yellow",
         [](test::GameSceneFixture& s) {
             s.find("Cat Select Button").findChild("Label")->getComponent<Text>()->setColour({1.0f, 0.9f, 0.3f, 1.0f});
         },
         false},
    };
    for (const Change& change : changes) {
        const test::FrameComparison comparison(titleFrame(change.make), reference);
        EXPECT_EQ(comparison.passes(), change.passes) << change.what << ": " << comparison.summary();
    }

    // Every text drawn anew with the shifted faces, from the first frame on.
    HalfPixelShiftedFonts shifted(faces);
    FontRasteriser::setCurrent(&shifted);
    const Bitmap rehinted = titleFrame([](test::GameSceneFixture&) {});
    FontRasteriser::setCurrent(&faces);
    const test::FrameComparison comparison(rehinted, reference);
    EXPECT_TRUE(comparison.passes()) << "texts shifted by half a pixel: " << comparison.summary();
    EXPECT_GT(comparison.differingPixels() + static_cast<size_t>(comparison.densestBlock()), 0u)
        << "the shifted faces changed nothing, so they prove nothing";
}

} // namespace
} // namespace jp
