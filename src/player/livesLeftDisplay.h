#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameState;
class Text;
class Translations;

// Writes how many lives the current cat has left, e.g. "3 lives left for Ginger",
// "1 life left for Tabby" or "Unlimited lives for Ginger".
class livesLeftDisplay : public Behaviour {
public:
    GameState* state = nullptr; // scene data: whose currentCat is shown
    Ref<Text> text;             // scene data: the widget written into
    const Translations* translations = nullptr; // scene data

    // Sets the text to the current cat's lives (or "Unlimited lives") and its display
    // name. Without a current cat or widget it logs a warning and changes nothing.
    void updateText();
    // Deactivates this behaviour's own scene object.
    void hideDisplay();

private:
    std::string line_;
};

} // namespace jp
