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
    widget->setText(std::to_string(cat->livesLeft) + " lives left for " + cat->catName);
}

void livesLeftDisplay::hideDisplay() { sceneObject().setActive(false); }

} // namespace jp
