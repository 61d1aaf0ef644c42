/*
 * Passes animation events on to the bars manager and the two lives displays; an empty reference is
 * skipped without stopping the rest.
 */
#include "shop/GameOverBarAnimatorFunctions.h"

#include "cats/catDisplayHomeScreen.h"
#include "player/livesLeftDisplay.h"
#include "shop/GameOverBarsManager.h"

namespace jp {

void GameOverBarAnimatorFunctions::setUpGameOverBars() {
    if (GameOverBarsManager* manager = gameOverBarsManager.get()) manager->filterAndShowBars();
}

void GameOverBarAnimatorFunctions::updateLivesLeftDisplay() {
    if (livesLeftDisplay* lives = lld.get()) lives->updateText();
    if (catDisplayHomeScreen* display = cdhs.get()) display->updateCatLives();
}

} // namespace jp
