#pragma once

namespace jp {

// When each bar of the game-over screen is worth showing, and how long a claimed gift
// stays away: the thresholds of content/shop.json's "gameOverBarRules". Read with the
// catalogue; the scene builder hands them to the bars and to the gift's timer.
struct GameOverBarRules {
    // The coins of a game beyond which doubling them is offered.
    int doubleCoinsAbove = 0;
    // The total of coins from which the shop link shows.
    int shopLinkCoins = 0;
    // The total of coins from which the special offer may show.
    int specialOfferCoins = 0;
    // A draw of 0..9 at or above this shows the special offer (4: 6 games in 10).
    int specialOfferDraw = 0;
    // A cat with fewer lives than this is offered more.
    int extraLivesBelow = 0;
    // Hours a claimed gift of free coins stays away.
    int freeCoinsWaitHours = 0;
};

} // namespace jp
