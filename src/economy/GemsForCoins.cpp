#include "economy/GemsForCoins.h"

#include <algorithm>
#include <limits>

#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"

namespace jp {

namespace {

constexpr int64_t most = std::numeric_limits<int64_t>::max();

int64_t timesOrMost(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? most : product;
}

int64_t plusOrMost(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? most : sum;
}

} // namespace

GemsForCoins::GemsForCoins(const ShopCatalogue& catalogue) {
    for (const auto& item : catalogue.stocked()) {
        if (!item || item->itemForSale != ShopItemTypes::gems || item->currencyTypeRequired != CurrencyTypes::coins) {
            continue;
        }
        if (item->itemCostOrTier <= 0 || item->quantityForSale <= 0) continue;
        offers_.push_back({item->itemCostOrTier, item->quantityForSale});
    }
    // Best rate first (compared without division), the cheaper of two alike first.
    std::sort(offers_.begin(), offers_.end(), [](const Offer& a, const Offer& b) {
        const int64_t left = a.gems * b.price;
        const int64_t right = b.gems * a.price;
        return left != right ? left > right : a.price < b.price;
    });
    for (const Offer& offer : offers_) {
        if (cheapest_.price == 0 || offer.price < cheapest_.price) cheapest_ = offer;
    }
}

int64_t GemsForCoins::gemsFor(int64_t coins) const {
    int64_t best = 0;
    if (coins > 0 && !offers_.empty()) search(0, coins, 0, best);
    return best;
}

// The best offer as often as it goes, then the next with what is left, is not always
// the most (with 9 gems for 1000 coins and 6 for 700, 1400 coins make 9 gems that way
// and 12 as two of the smaller offer): fewer of each offer are tried too. Never fewer than
// a best answer can hold, though: one buys fewer items of the later offers than this
// offer's price (among that many, some add up to a multiple of it, which this offer
// matches with at least as many gems), so it leaves less than the later offers' top
// price times this price, plus one of this offer, unbought. And once a count's best
// possible outcome (the rest at the next offer's rate, the best of the later ones)
// cannot beat the best so far, no lower count can either.
void GemsForCoins::search(size_t first, int64_t coins, int64_t gems, int64_t& best) const {
    const Offer& offer = offers_[first];
    const int64_t affordable = coins / offer.price;
    if (first + 1 == offers_.size()) {
        best = std::max(best, plusOrMost(gems, timesOrMost(affordable, offer.gems)));
        return;
    }
    const Offer& next = offers_[first + 1];
    int64_t laterPrice = 0;
    for (size_t i = first + 1; i < offers_.size(); ++i) laterPrice = std::max(laterPrice, offers_[i].price);
    const int64_t fewest = std::max<int64_t>(0, affordable - laterPrice - 1);
    for (int64_t count = affordable; count >= fewest; --count) {
        const int64_t taken = plusOrMost(gems, timesOrMost(count, offer.gems));
        const int64_t left = coins - count * offer.price;
        const long double bound = static_cast<long double>(taken) + static_cast<long double>(left) *
                                                                        static_cast<long double>(next.gems) /
                                                                        static_cast<long double>(next.price);
        if (bound < static_cast<long double>(best) + 0.5L) break;
        search(first + 1, left, taken, best);
    }
}

} // namespace jp
