#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameOverBarsManager;
class catDisplayHomeScreen;
class livesLeftDisplay;

// The game-over screen's animation events: choosing the offer bars and showing the
// lives left. References are scene data.
class GameOverBarAnimatorFunctions : public Behaviour {
public:
    Ref<livesLeftDisplay> lld;
    Ref<GameOverBarsManager> gameOverBarsManager;
    Ref<catDisplayHomeScreen> cdhs;

    // Chooses and lays out the bars.
    void setUpGameOverBars();
    // The lives-left text and the title's cat badge follow the current cat's lives.
    void updateLivesLeftDisplay();
};

} // namespace jp
