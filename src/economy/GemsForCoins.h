#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jp {

class ShopCatalogue;

// What coins buy in the shop: its offers that sell gems for coins (those the catalogue
// stocks), each bought as often as the coins allow, as a player at the shop would. Made
// as a scene is built; answering allocates nothing.
class GemsForCoins {
public:
    GemsForCoins() = default;
    explicit GemsForCoins(const ShopCatalogue& catalogue);

    // Whether the shop sells gems for coins at all.
    bool any() const { return !offers_.empty(); }
    // The most gems `coins` buy through those offers (0 when they buy none).
    int64_t gemsFor(int64_t coins) const;
    // The price and the gems of the cheapest of them (0 when there is none).
    int64_t cheapestPrice() const { return offers_.empty() ? 0 : cheapest_.price; }
    int64_t cheapestGems() const { return offers_.empty() ? 0 : cheapest_.gems; }

private:
    struct Offer {
        int64_t price = 0;
        int64_t gems = 0;
    };
    // The best total of gems from offers_[first...] with `coins`, given `gems` so far;
    // raises `best`.
    void search(size_t first, int64_t coins, int64_t gems, int64_t& best) const;

    std::vector<Offer> offers_; // best gems per coin first
    Offer cheapest_;
};

} // namespace jp
