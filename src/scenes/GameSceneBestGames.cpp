/*
 * Builds the table of best games as a hidden overlay on its own canvas: a dimmed backdrop, a panel
 * with a heading, the rows, a line for an empty table and a close button. The texts of the rows
 * start empty; they are handed to the BestGamesScreen, along with the screen object and the focus
 * entry, to be filled later.
 */
#include "scenes/GameSceneBuilder.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/BestGames.h"
#include "menus/BestGamesScreen.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// Over the title, as the quit question (the two never stand together).
constexpr int tableOrder = 95;
constexpr Colour dim{0.07f, 0.08f, 0.16f, 0.62f};
constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
constexpr float rowHeight = 96.0f;
// Measured down from the panel's top edge, in reference pixels like the other sizes here.
constexpr float firstRowY = -340.0f;

// `place` counts from 0 but the names count from 1: place 0 is "Best Game 1" at -340, place 2 is
// "Best Game 3" at -340 - 2 * 96 = -532.
BestGamesScreen::Row row(SceneObject& panel, size_t place) {
    const std::string name = "Best Game " + std::to_string(place + 1);
    SceneObject& line = SceneWidgets::child(panel, name, {0.5f, 1.0f},
                                            {0.0f, firstRowY - rowHeight * static_cast<float>(place)},
                                            {820.0f, rowHeight});
    // Captures `line` and `name` by reference, so it must not be kept beyond this call.
    const auto column = [&line, &name](const char* part, float x, float width, int size, HorizontalAlign align,
                                       Colour colour) -> Text& {
        SceneObject& object = SceneWidgets::child(line, name + " " + part, {0.0f, 0.5f}, {x, 0.0f}, {width, 80.0f});
        return SceneWidgets::words(object, "", size, colour, true, align);
    };
    BestGamesScreen::Row parts;
    // The columns lie side by side in the 820-wide line: score 10 to 240, cat 250 to 550, date 560
    // to 810. Widening one means moving its neighbours.
    parts.score = column("Score", 10.0f, 230.0f, 52, HorizontalAlign::Left, Colour::white());
    parts.cat = column("Cat", 250.0f, 300.0f, 52, HorizontalAlign::Left, cream);
    parts.date = column("Date", 560.0f, 250.0f, 44, HorizontalAlign::Right, cream);
    return parts;
}

} // namespace

void GameSceneBuilder::bestGamesScreen(BestGamesScreen& table) {
    SceneObject& screen = SceneObject::create("Best Games");
    screen.addComponent<Canvas>().setSortingOrder(tableOrder);
    // The dimming catches every press that the screen's button does not take.
    SceneObject& shade = SceneObject::create("Best Games Backdrop", &screen);
    SceneWidgets::fill(shade);
    shade.addComponent<Image>().setColour(dim);

    SceneObject& panel =
        SceneWidgets::child(screen, "Best Games Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1500.0f});
    SceneWidgets::picture(panel, "ui/panel@1x");
    SceneObject& heading =
        SceneWidgets::child(panel, "Best Games Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {820.0f, 130.0f});
    SceneWidgets::words(heading, "Best games", 96, Colour::white());
    // Rows are appended in order of place, so rows[0] is the top one. A second call for the same
    // table would append a second set.
    for (size_t place = 0; place < BestGames::kept; ++place) table.rows.push_back(row(panel, place));
    // Starts where the first row does and is two rows high (192) to hold its two lines of text, so
    // it and the filled rows should not show together.
    SceneObject& empty =
        SceneWidgets::child(panel, "Best Games Empty", {0.5f, 1.0f}, {0.0f, firstRowY}, {820.0f, 2 * rowHeight});
    table.emptyLine = SceneWidgets::words(empty, "No games yet.\nPlay one to make the table!", 44, cream);

    SceneObject& close =
        SceneWidgets::child(panel, "Best Games Close Button", {0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 150.0f});
    Button& closeButton = SceneWidgets::button(close, "ui/button_blue@1x", "Close", 72, Colour::white());
    SceneWidgets::pressFeedback(closeButton);
    const Ref<BestGamesScreen> self(table);
    // The handler holds a Ref and tests it, so a press after the table has gone does nothing.
    closeButton.onClick().add([self] {
        if (self) self->close();
    });
    table.screen = screen;
    table.focus.add(closeButton, SceneWidgets::focusRing(closeButton));
    screen.setActive(false);
}

} // namespace jp
