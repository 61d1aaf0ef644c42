#include "shop/TurnCoinsIntoGemsBar.h"

#include <charconv>

#include "platform/Text.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

void appendNumber(std::string& line, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, static_cast<size_t>(result.ptr - digits));
}

void appendGems(std::string& line, int64_t gems) {
    appendNumber(line, gems);
    line += gems == 1 ? " gem" : " gems";
}

} // namespace

void TurnCoinsIntoGemsBar::setGemsAmmount() {
    requiredCoins = PlayerProfileData::totalCoins();
    affordableGems = exchange.gemsFor(requiredCoins);
    missingCoins = affordableGems > 0 || !exchange.any() ? 0 : exchange.cheapestPrice() - requiredCoins;
    Text* text = gemsText.get();
    if (!text || !exchange.any()) return;
    // Put together in storage kept from the last game over.
    line_.clear();
    if (affordableGems > 0) {
        appendNumber(line_, requiredCoins);
        line_ += " coins make ";
        appendGems(line_, affordableGems);
    } else {
        appendNumber(line_, missingCoins);
        line_ += missingCoins == 1 ? " more coin: " : " more coins: ";
        appendGems(line_, exchange.cheapestGems());
    }
    text->setText(line_);
}

} // namespace jp
