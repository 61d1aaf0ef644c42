/*
 * Shows the profile's best games in a fixed set of rows. open builds the widgets on first use,
 * fills the rows afresh and shows the screen; update handles keys while it is up; close hides it.
 * The two frame stamps keep one key press from acting twice, here and in whoever asks holdsKeys.
 */
#include "menus/BestGamesScreen.h"

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/base/FaultText.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/scene/Time.h"
#include "profile/PlayerProfileData.h"
#include "profile/StoredTextLimits.h"
#include "platform/content/Translations.h"

namespace jp {

bool BestGamesScreen::isOpen() const { return screen && screen->activeSelf(); }

// The closing frame still counts, since isOpen is already false by then and the same key could
// otherwise pass on to another reader.
bool BestGamesScreen::holdsKeys() const { return isOpen() || closedInFrame_ == Time::frameCount(); }

void BestGamesScreen::update() {
    // The Enter that opened it is not also its Close.
    if (!isOpen() || openedInFrame_ == Time::frameCount()) return;
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadEast)) {
        close();
        return;
    }
    focus.navigate();
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) focus.pressFocused();
}

// A cat that the roster does not know still gets its row, under its quoted id.
std::string BestGamesScreen::catShown(const std::string& catId) const {
    if (const auto cat = roster->findById(catId)) return std::string(translations->tr(cat->displayName()));
    return FaultText::quote(catId, StoredTextLimits::shownInLog);
}

void BestGamesScreen::open() {
    if (!screen && makeWidgets) makeWidgets(*this);
    if (!screen || isOpen()) return;
    const std::vector<BestGame> games = profile->getBestGames();
    // Goes by rows, not games: surplus games are left out, and surplus rows are blanked so no text
    // of an earlier opening remains.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool held = i < games.size();
        if (Text* score = rows[i].score.get()) {
            score->setText(held ? std::to_string(i + 1) + ".  " + std::to_string(games[i].score) : "");
        }
        if (Text* cat = rows[i].cat.get()) cat->setText(held ? catShown(games[i].catId) : "");
        if (Text* date = rows[i].date.get()) date->setText(held ? games[i].date : "");
    }
    if (SceneObject* empty = emptyLine ? &emptyLine->sceneObject() : nullptr) empty->setActive(games.empty());
    screen->setActive(true);
    focus.reset(true);
    openedInFrame_ = Time::frameCount();
}

void BestGamesScreen::close() {
    if (!isOpen()) return;
    focus.hide();
    screen->setActive(false);
    closedInFrame_ = Time::frameCount();
}

} // namespace jp
