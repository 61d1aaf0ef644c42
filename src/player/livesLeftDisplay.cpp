/*
 * Builds one line of text from the current cat's name and lives and puts it in a text widget.
 * updateText() translates the name first and then fills it into a sentence chosen by the number of
 * lives.
 */
#include "player/livesLeftDisplay.h"

#include <charconv>
#include <string>

#include "roster/CatEntry.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/content/Translations.h"
#include "state/GameState.h"

namespace jp {

void livesLeftDisplay::updateText() {
    const CatEntry* cat = state ? state->currentCat.get() : nullptr;
    Text* widget = text.get();
    if (!cat || !widget) {
        Log::warning("livesLeftDisplay: no current cat or text widget to show lives in");
        return;
    }
    // Put together in storage kept from the last game over.
    const std::string name = cat->displayName();
    const std::string_view shownName = translations->tr(name);
    if (cat->isInfinite) {
        translations->formatInto(line_, "Unlimited lives for {cat}", {{"cat", shownName}});
    } else {
        // to_chars adds no terminating zero, so the view below takes its length from count.ptr: 12
        // lives give two characters.
        char digits[16];
        const auto count = std::to_chars(digits, digits + sizeof digits, cat->livesLeft);
        // Exactly 1 takes the singular; 0 lives read as "0 lives left".
        translations->formatInto(line_, cat->livesLeft == 1 ? "{count} life left for {cat}" : "{count} lives left for {cat}",
                                 {{"count", std::string_view(digits, static_cast<size_t>(count.ptr - digits))},
                                  {"cat", shownName}});
    }
    widget->setText(line_);
}

void livesLeftDisplay::hideDisplay() { sceneObject().setActive(false); }

} // namespace jp
