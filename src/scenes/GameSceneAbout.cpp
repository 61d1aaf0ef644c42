/*
 * Builds the About screen, a scrolling list of text lines between a header and a footer band, and
 * leaves it hidden until it is opened. The list and the bands have a canvas each, with the bands
 * sorted above, so lines that scroll past the viewport disappear behind them. The table of lines
 * drives the layout: its headings, texts and gaps are added up for the list's height and then
 * placed one below the other. The screen, its back button and the focus highlight are handed to
 * the AboutScreen, whose close() the button calls.
 */
#include "scenes/GameSceneBuilder.h"

#include <string>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "menus/AboutScreen.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// Over the settings, under the quit question; its bands over its own list.
constexpr int listOrder = 92;
constexpr int bandsOrder = 93;
constexpr Colour night = Colour::fromBytes(0x1d, 0x22, 0x45);
constexpr Colour band = Colour::fromBytes(0x2a, 0x31, 0x63);
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
constexpr Colour gold = Colour::fromBytes(0xff, 0xd1, 0x5c);
// Extra size in canvas units. On something centred it is shared, 2000 beyond each side; a band
// puts all of its extra height on the outer side.
constexpr float beyondEveryEdge = 4000.0f;
constexpr float headerHeight = 260.0f;
constexpr float footerHeight = 260.0f;
constexpr float listWidth = 940.0f;
constexpr float headingHeight = 110.0f;
// Also the height of an empty line, so a gap is as tall as a line of text.
constexpr float lineHeight = 62.0f;

// What the screen says, a line each: "#" starts a heading, "" leaves a gap.
constexpr std::string_view lines[] = {
    "#Jetpurr " JETPURR_VERSION,
    "A one-button arcade game.",
    "",
    "#Licences",
    "The code: MIT licence.",
    "The art, sounds, music and content:",
    "Creative Commons CC BY 4.0.",
    "",
    "#Built with",
    "SDL2: zlib licence",
    "SDL2_ttf: zlib licence",
    "SDL2_mixer: zlib licence",
    "FreeType: FreeType licence or GPLv2",
    "HarfBuzz (in SDL2_ttf): MIT licence",
    "SQLite: public domain",
    "nlohmann/json: MIT licence",
    "libpng: libpng licence",
    "libogg, libvorbis: BSD-3-Clause",
    "CLI11: BSD-3-Clause",
    "DejaVu fonts: Bitstream Vera and",
    "DejaVu licence",
    "",
    "#Controls",
    "Fly: a tap, a click, Space",
    "Press a button: Enter, pad south",
    "Move the focus: arrows, d-pad",
    "Back: Esc, pad east",
    "Pause: Esc, P, pad start",
    "Sound on or off: M",
    "Fullscreen: F11",
};

// A band across the top or the bottom of the screen, `height` of it in view, reaching
// beyond the canvas's edge (tall windows show no list past it); it hides the list
// running under it.
SceneObject& bandAt(SceneObject& parent, const char* name, bool top, float height) {
    const float edge = top ? 1.0f : 0.0f;
    SceneObject& object = SceneWidgets::child(parent, name, {0.5f, edge}, {0.0f, top ? -height : height},
                                              {Canvas::referenceWidth + beyondEveryEdge, height + beyondEveryEdge});
    // The pivot lies on the band's inner edge. For the header that edge is 260 below the top of
    // the canvas and the rest reaches upwards; for the footer it is 260 above the bottom and the
    // rest reaches down. With a centred pivot the band would cover much of the list.
    object.getComponent<RectTransform>()->setPivot({0.5f, 1.0f - edge});
    object.addComponent<Image>().setColour(band);
    return object;
}

// The lines top to bottom in a list as tall as they are.
ScrollView& list(SceneObject& screen) {
    SceneObject& root = SceneObject::create("About List Canvas", &screen);
    root.addComponent<Canvas>().setSortingOrder(listOrder);
    SceneObject& backdrop = SceneObject::create("About Backdrop", &root);
    SceneWidgets::fill(backdrop).setSizeDelta({beyondEveryEdge, beyondEveryEdge});
    // Catches every press that the screen's buttons do not take.
    backdrop.addComponent<Image>().setColour(night);
    SceneObject& viewport = SceneObject::create("About Viewport", &root);
    RectTransform& viewportRect = SceneWidgets::fill(viewport);
    // The viewport is the canvas less both bands, 520 shorter. The shift below is 0 while the
    // bands are equally tall; with a header of 300 and a footer of 200 it would be -50, which
    // keeps the viewport's edges on the bands'.
    viewportRect.setSizeDelta({0.0f, -(headerHeight + footerHeight)});
    viewportRect.setAnchoredPosition({0.0f, (footerHeight - headerHeight) * 0.5f});

    // A first pass for the height, because the content is given its size before its lines. The 4
    // headings and 26 other lines make 4 * 110 + 26 * 62 = 2052, and the content is 40 taller for
    // a margin of 20 at each end.
    float height = 0.0f;
    for (const std::string_view line : lines) {
        height += line.starts_with('#') ? headingHeight : lineHeight;
    }
    SceneObject& content =
        SceneWidgets::child(viewport, "About Lines", {0.5f, 1.0f}, {0.0f, 0.0f}, {listWidth, height + 40.0f});
    float y = -20.0f;
    int number = 0;
    for (const std::string_view line : lines) {
        const bool heading = line.starts_with('#');
        const float h = heading ? headingHeight : lineHeight;
        if (!line.empty()) {
            SceneObject& object = SceneWidgets::child(content, "About Line " + std::to_string(++number),
                                                      {0.5f, 1.0f}, {0.0f, y}, {listWidth, h});
            if (heading) {
                // Drops the "#", which only marks the heading.
                SceneWidgets::words(object, line.substr(1), 60, gold, true, HorizontalAlign::Left);
            } else {
                SceneWidgets::words(object, line, 42, cream, false, HorizontalAlign::Left);
            }
        }
        // Outside the test for text, so an empty line moves the next one down too. These heights
        // have to match those of the first pass, or the last lines would miss the content's end.
        y -= h;
    }
    ScrollView& scroll = viewport.addComponent<ScrollView>();
    scroll.content = *content.getComponent<RectTransform>();
    return scroll;
}

} // namespace

void GameSceneBuilder::aboutScreen(AboutScreen& about) {
    SceneObject& screen = SceneObject::create("About Screen");
    list(screen);

    SceneObject& bands = SceneObject::create("About Bands", &screen);
    bands.addComponent<Canvas>().setSortingOrder(bandsOrder);
    SceneObject& header = bandAt(bands, "About Header", true, headerHeight);
    // Hung from the header's lower edge, the only end of it in view; placed from the upper edge or
    // the middle, the title would be far above the screen. The back button hangs from the footer's
    // upper edge for the same reason.
    SceneObject& title = SceneWidgets::child(header, "About Title", {0.5f, 0.0f}, {0.0f, 50.0f}, {900.0f, 160.0f});
    SceneWidgets::words(title, "About", 110, Colour::white());
    SceneObject& footer = bandAt(bands, "About Footer", false, footerHeight);
    SceneObject& backObject =
        SceneWidgets::child(footer, "About Back Button", {0.5f, 1.0f}, {0.0f, -50.0f}, {520.0f, 160.0f});
    Button& back = SceneWidgets::button(backObject, "ui/button@1x", "Back", 76, Colour::white());
    SceneWidgets::pressFeedback(back);

    const Ref<AboutScreen> self(about);
    back.onClick().add([self] {
        if (self) self->close();
    });
    about.screen = screen;
    // The back button is the only one on the screen, so the focus has nowhere else to go.
    about.focus.add(back, SceneWidgets::focusRing(back));
    // Hidden last, once everything is built and handed over.
    screen.setActive(false);
}

} // namespace jp
