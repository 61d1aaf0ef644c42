#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/base/ColourTarget.h"
#include "platform/scene/Component.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/pictures/UiTextAlign.h"

namespace jp {

class Scene;
class Translations;

// A text widget: a UTF-8 string ('\n' breaks lines) drawn in the widget's rect with
// the given alignment, in the DejaVu face (bold or regular), tinted by the colour.
// Text that does not fit overflows the rect. The pixels are made only when the
// string, size, style, line alignment or canvas scale changed, and uploaded only when
// they changed, over the text's texture when they fit in it: a frame with an
// unchanged text allocates nothing, nor one whose text changed to one no larger. The widget's own
// transform scale stretches the pixels rather than remaking them, so pulses stay cheap.
class Text : public Component, public ColourTarget {
public:
    Text() = default;
    ~Text() override;

    const std::string& text() const { return text_; }
    // Shows `text` as it stands. Setting the same text again changes nothing.
    void setText(std::string_view text);
    // Shows `english` in the player's language (its engine's Translations) and follows
    // a change of language: the next draw after one shows the new language's text.
    void setSourceText(std::string_view english);
    // Takes the source text's translation now when the language changed since it was
    // taken (a text does so by itself at its next draw).
    void followLanguage();
    // Every text of `scene` takes the new language now.
    static void followLanguage(Scene& scene);
    // Pixels per em at the reference resolution (1080 x 1920).
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    // A font size the text takes at times (a pressed button's label shrinks): whenever
    // the text is rasterised, the rasteriser makes it ready at that size too, so that
    // switching to it in a frame allocates nothing and draws what a text made at that
    // size draws.
    void takesFontSize(int size);
    // The widest text it will show (a score's most digits): its bitmap and texture are
    // made with room for that one, so that a counter gaining a digit in play redraws
    // into the room it has. A longer text still gets what it needs.
    void makeRoomFor(std::string_view widest);
    // The widest the text may draw, in reference pixels: in another language than
    // English (whose texts the boxes were drawn for), a wider one is drawn at the font
    // size that fits. 0, the default: no limit.
    void setFitWidth(float width);
    // The pixel size the text draws at for a canvas scale: its font size's, or the
    // smaller one its fit width asks for. Rasterises to find out (a measurement, not
    // for every frame).
    int drawnPixelSize(float canvasScale) const;
    bool bold() const { return bold_; }
    void setBold(bool bold);
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical);

    Colour colour() const override { return colour_; }
    void setColour(Colour colour) override { colour_ = colour; }

    // Drawing (UiRenderer). The text's texture on `device` for a canvas scale (screen
    // pixels per reference pixel); empty when there is nothing to draw. Owned by the
    // text: valid until the next call or the text's end. The texture may be larger than
    // the bitmap, whose pixels are its top-left corner; the bitmap's size is its size on
    // screen before the widget's own scale.
    TextureId texture(RenderDevice& device, float canvasScale);
    // Draws the bitmap texture() would upload for that canvas scale, now, without a
    // device: a frame prepared ahead of its drawing (UiRenderer::rasteriseTexts).
    void rasterise(float canvasScale) { rasteriseIfChanged(canvasScale); }
    // The pixels of the last rasterisation (empty before the first or when nothing
    // could be drawn).
    const Bitmap& bitmap() const { return bitmap_; }

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    void rasteriseIfChanged(float canvasScale);
    // Rasterises the text into `out` at `pixelSize`, or smaller to fit fitWidth_;
    // returns the size drawn at.
    int rasteriseFitting(int pixelSize, float canvasScale, Bitmap& out) const;
    // Has the rasteriser make this text ready at another font size.
    void prepareAt(int fontSize, float canvasScale);
    void retireTexture();
    // Makes texture_ for the bitmap, with room for roomFor_ where the device lets a
    // smaller bitmap go over a texture.
    void createTexture(RenderDevice& device);

    std::string text_;
    std::string source_; // the English text shown translated; empty for a text shown as set
    uint64_t languageSeen_ = 0; // the Translations generation text_ was taken at
    // Its engine's, taken when attached: the language is one engine's choice, and a
    // frame looks nothing up.
    const Translations* translations_ = nullptr;
    int fontSize_ = 40;
    std::vector<int> otherFontSizes_; // made ready with each rasterisation
    std::string roomFor_;
    bool bold_ = false;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Centre;
    VerticalAlign verticalAlign_ = VerticalAlign::Middle;
    Colour colour_ = Colour::white();

    // What the bitmap was made from; `changed_` forces the next rasterisation.
    bool changed_ = true;
    int rasterisedPixelSize_ = 0;
    int drawnPixelSize_ = 0; // rasterisedPixelSize_, or the smaller one that fits fitWidth_
    float fitWidth_ = 0.0f;
    float rasterisedCanvasScale_ = 1.0f;
    Bitmap bitmap_;
    bool bitmapUploaded_ = false;
    uint64_t deviceSerial_ = 0;
    // Where texture_ goes back to its device when the text changes device or goes.
    std::weak_ptr<RenderDevice::RetiredTextures> deviceRetired_;
    TextureId texture_{};
    int textureWidth_ = 0, textureHeight_ = 0;
};

} // namespace jp
