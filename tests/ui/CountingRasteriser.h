#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/FontRasteriser.h"

namespace jp::test {

// Makes a solid block of ink per text (10 pixels per byte across, pixelSize high)
// and counts its calls, so tests see when texts are remade. Texts use it while it
// lives; then the rasteriser installed before it is back.
class CountingRasteriser : public FontRasteriser {
public:
    CountingRasteriser() : previous_(FontRasteriser::current()) { FontRasteriser::setCurrent(this); }
    ~CountingRasteriser() override { FontRasteriser::setCurrent(&previous_); }

    struct Call {
        std::string text;
        int pixelSize;
        bool bold;
    };

    bool rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign, Bitmap& out) override {
        calls.push_back({std::string(utf8), pixelSize, bold});
        out.width = static_cast<int>(utf8.size()) * 10;
        out.height = pixelSize;
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
        return true;
    }
    void prepare(std::string_view utf8, int pixelSize, bool bold) override {
        prepared.push_back({std::string(utf8), pixelSize, bold});
    }
    bool hasGlyph(char32_t, bool) override { return true; }

    std::vector<Call> calls;
    std::vector<Call> prepared;

private:
    FontRasteriser& previous_;
};

} // namespace jp::test
