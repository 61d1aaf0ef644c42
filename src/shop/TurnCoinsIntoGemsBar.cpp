/*
 * Works out how many gems the player's coins buy, or how many coins are missing for the cheapest
 * offer, and writes the result as one translated line. The public figures are updated even when
 * there is no text widget to show them.
 */
#include "shop/TurnCoinsIntoGemsBar.h"

#include <charconv>

#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

// A number's digits in `digits`, without a heap string.
std::string_view digitsOf(int64_t value, char (&digits)[24]) {
    // 24 characters hold any int64_t, which needs at most 20 with its sign, so the error code goes
    // unchecked. The view returned points into the caller's buffer and must not outlive it.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, static_cast<size_t>(result.ptr - digits)};
}

} // namespace

void TurnCoinsIntoGemsBar::setGemsAmmount() {
    requiredCoins = profile->totalCoins();
    affordableGems = exchange.gemsFor(requiredCoins);
    // With 623 coins and a cheapest price of 800, 177 are missing.
    missingCoins = affordableGems > 0 || !exchange.any() ? 0 : exchange.cheapestPrice() - requiredCoins;
    Text* text = gemsText.get();
    if (!text || !exchange.any()) return;
    // Put together in storage kept from the last game over.
    char coinDigits[24];
    char gemDigits[24];
    if (affordableGems > 0) {
        translations->formatInto(line_, affordableGems == 1 ? "{coins} coins make {gems} gem" : "{coins} coins make {gems} gems",
                                 {{"coins", digitsOf(requiredCoins, coinDigits)},
                                  {"gems", digitsOf(affordableGems, gemDigits)}});
    } else {
        const int64_t gems = exchange.cheapestGems();
        // Coins and gems can each be singular, hence four whole sentences to translate.
        const char* line = missingCoins == 1 ? (gems == 1 ? "{coins} more coin: {gems} gem" : "{coins} more coin: {gems} gems")
                                             : (gems == 1 ? "{coins} more coins: {gems} gem" : "{coins} more coins: {gems} gems");
        translations->formatInto(line_, line, {{"coins", digitsOf(missingCoins, coinDigits)},
                                               {"gems", digitsOf(gems, gemDigits)}});
    }
    text->setText(line_);
}

} // namespace jp
