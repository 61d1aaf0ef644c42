#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "shop/GameOverBarType.h"

namespace jp {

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
    // The coins of a game beyond which doubling them is offered.
    static constexpr int doubleCoinsAbove = 30;
    static constexpr int shopLinkCoins = 100;
    static constexpr int specialOfferCoins = 500;
    // A draw of 0..9 at or above this shows the special offer (6 games in 10).
    static constexpr int specialOfferDraw = 4;
    static constexpr int extraLivesBelow = 6;

    // --- Scene data ----------------------------------------------------------------
    GameOverBarType gameOverBarType = GameOverBarType::FreeCoins;
    std::shared_ptr<ShopItem> shopItem; // the offer presented; may be empty
    Ref<Text> offerText;                // the offer's title
    Ref<Button> button;
    Ref<Text> buttonText; // the price on the button
    // --- Found when the bar is created ----------------------------------------------
    Ref<AdPlayer> adplayer;

    // Refreshes the display, then finds adplayer.
    void awake() override;

    // Whether the bar is worth showing now, by its type (see the constants above); each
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
