#pragma once

#include <cstdint>
#include <string_view>

namespace jp {

// Which rule decides whether a game-over bar shows (GameOverBar::selectBarForView).
enum class GameOverBarType : int32_t {
    FreeCoins = 0,     // free coins, available again after a waiting time
    AdDoubleCoins = 1, // the coins of the last game again, for watching an advert
    ShopLink = 2,      // a link to the shop
    SpecialOffer = 3,  // a special offer
    ExtraLives = 4,    // extra lives for the current cat
};

// The member's name; "" for a value outside the five.
inline std::string_view gameOverBarTypeName(GameOverBarType type) {
    switch (type) {
    case GameOverBarType::FreeCoins: return "FreeCoins";
    case GameOverBarType::AdDoubleCoins: return "AdDoubleCoins";
    case GameOverBarType::ShopLink: return "ShopLink";
    case GameOverBarType::SpecialOffer: return "SpecialOffer";
    case GameOverBarType::ExtraLives: return "ExtraLives";
    }
    return "";
}

} // namespace jp
