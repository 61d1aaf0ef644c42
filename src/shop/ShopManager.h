#pragma once

namespace jp {

class CatEntry;

// Every exchange between the currencies and the goods, by fixed rules: no instances,
// static operations that read and change the totals only through PlayerProfileData.
// Each check is a strict less-than of the total against the price, so a total equal to
// the price is enough and may reach 0. A shortfall logs a warning and changes nothing.
class ShopManager {
public:
    // Spends cat.gemCost gems and gives the cat 9 lives (set, not added; kept through
    // CatEntry::setLivesLeft so they survive a restart). Too few gems: "not enough gems!".
    static void spendGemsOnCat(CatEntry& cat);
    // Spends cat.infCost inf, makes the cat's lives unlimited and records it in "infCats".
    // Too little inf: "not enough inf!".
    static void spendInfOnCat(CatEntry& cat);
};

} // namespace jp
