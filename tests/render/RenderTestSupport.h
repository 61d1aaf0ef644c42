#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/pictures/Bitmap.h"
#include "platform/base/Colour.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"

namespace jp::test {

// A fresh folder that Resources loads from while the object lives; the sprite cache is
// dropped on both ends so that no test sees another's pictures.
class TempAssetFolder {
public:
    TempAssetFolder() : previousRoot_(Resources::root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jetpurr-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        Resources::clearCache();
        Resources::setRoot(path_);
    }
    ~TempAssetFolder() {
        Resources::clearCache();
        Resources::setRoot(previousRoot_);
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `image` as <root>/<relative>.png, making folders on the way.
    void writePng(const std::string& relative, const Bitmap& image) const {
        const std::filesystem::path file = path_ / (relative + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        ASSERT_TRUE(ImageCodec::savePng(image, file, error)) << error;
    }

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path path_;
};

inline Bitmap solidBitmap(int width, int height, Colour colour) {
    Bitmap b;
    b.width = width;
    b.height = height;
    b.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.pixel(x, y);
            p[0] = static_cast<uint8_t>(colour.r * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(colour.g * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(colour.b * 255.0f + 0.5f);
            p[3] = static_cast<uint8_t>(colour.a * 255.0f + 0.5f);
        }
    }
    return b;
}

// Left half `left`, right half `right`: shows which way a drawing faces.
inline Bitmap splitBitmap(int width, int height, Colour left, Colour right) {
    Bitmap b = solidBitmap(width, height, left);
    const Bitmap r = solidBitmap(width - width / 2, height, right);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) {
            for (int c = 0; c < 4; ++c) b.pixel(x, y)[c] = r.pixel(x - width / 2, y)[c];
        }
    }
    return b;
}

// A sprite of 100 pixels per unit straight from a bitmap (no file needed).
inline std::shared_ptr<Sprite> spriteOf(const Bitmap& pixels, const std::string& name = "test") {
    return std::make_shared<Sprite>(name, pixels, 100.0f);
}

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline Rgba pixelAt(const Bitmap& frame, int x, int y) {
    const uint8_t* p = frame.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Colour channels within `tolerance` of each other (blending rounds).
inline bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace jp::test
