#include "player/livesLeftDisplay.h"

#include <string>

#include "cats/CatEntry.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace jp {

void livesLeftDisplay::updateText() {
    const GameController* game = gameController.get();
    const CatEntry* cat = game ? game->currentCat.get() : nullptr;
    Text* widget = text.get();
    if (!cat || !widget) {
        Log::warning("livesLeftDisplay: no current cat or text widget to show lives in");
        return;
    }
    // Put together in storage kept from the last game over.
    if (cat->isInfinite) {
        line_.assign("Unlimited lives");
    } else {
        line_.assign(std::to_string(cat->livesLeft));
        line_ += cat->livesLeft == 1 ? " life left" : " lives left";
    }
    line_ += " for ";
    line_ += cat->displayName();
    widget->setText(line_);
}

void livesLeftDisplay::hideDisplay() { sceneObject().setActive(false); }

} // namespace jp
