/*
 * Matches the roster's cat records against the skin id stored in the profile, hands the matching
 * one to the game state, and shows the current cat's picture and lives. awake fetches the records
 * first, because the matching loop walks them.
 */
#include "cats/catDisplayHomeScreen.h"

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "state/GameState.h"
#include "platform/ui/Image.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void catDisplayHomeScreen::awake() {
    CatEntries = roster->cats();
    updateCatLives();
    Log::info("catDisplayHomeScreen: " + std::to_string(CatEntries.size()) + " cat records");
}

void catDisplayHomeScreen::updateCatLives() {
    if (!state) {
        Log::error("catDisplayHomeScreen: no game state to give the current cat to");
        return;
    }
    const std::string chosen = profile->getCatSkin();
    for (const auto& record : CatEntries) {
        if (!record) continue;
        if (chosen == record->catId) {
            state->currentCat = record;
            if (Log::enabled(LogLevel::Info)) Log::info("current cat: " + record->objectName);
        }
        // Tested after the assignment above, so a newly chosen cat is drawn in the same pass;
        // without a match the earlier current cat is drawn.
        if (state->currentCat && state->currentCat->catId == record->catId) {
            if (Image* face = catFace.get()) face->setSprite(record->getCatPic());
            if (Text* lives = livesDisplay.get()) lives->setText(livesText(*record));
        }
    }
}

std::string catDisplayHomeScreen::livesText(const CatEntry& cat) {
    if (cat.isInfinite) return {};
    return "\u2625" + std::to_string(cat.livesLeft);
}

} // namespace jp
