#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "economy/GameOverBarRules.h"
#include "platform/base/Ref.h"
#include "shop/GameOverBarType.h"

namespace jp {

class PlayerProfileData;
class AdPlayer;
class Button;
class GameState;
class ShopItem;
class Text;

// One offer bar of the game-over screen. Whether it shows after a game is its type's
// rule; what its button does is the scene's wiring. It needs a GameController (and the
// doubling bar an AdPlayer) on its object or an ancestor, and the free-coins bar a
// TimedOffer on its own object.
class GameOverBar : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // --- Scene data ----------------------------------------------------------------
    GameOverBarType gameOverBarType = GameOverBarType::FreeCoins;
    GameOverBarRules rules;             // the thresholds its type's rule compares with
    std::shared_ptr<ShopItem> shopItem; // the offer presented; may be empty
    Ref<Text> offerText;                // the offer's title
    Ref<Button> button;
    Ref<Text> buttonText; // the price on the button
    // --- Found when the bar is created ----------------------------------------------
    Ref<AdPlayer> adplayer;

    // Refreshes the display, then finds adplayer.
    void awake() override;

    // Whether the bar is worth showing now, by its type and the rules; each
    // answer is logged ("ADDING: " or "Bar removed from pool: " and the type's name).
    bool selectBarForView();
    // Shows the button again and refreshes the texts.
    void resetBar();
    // Hides the button; the bar stays.
    void dismissBar();

private:
    bool rule();
    void refreshDisplay();
};

} // namespace jp
