/*
 * Checks how many gems a sum of coins buys when offers may be mixed and repeated. The fixture
 * parses the content folder's shop.json, writes it, or a copy with other coins-for-gems offers, to
 * a temporary folder, loads the catalogue from there and builds the exchange on that catalogue.
 * Expected values come from a table and from mostGems, a slow search through the amounts of coins.
 * The roster has to be loaded first, as the catalogue is loaded against it.
 */
#include "economy/GemsForCoins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "roster/CatRoster.h"
#include "economy/ShopCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Random.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using Json = nlohmann::json;
using Offers = std::vector<std::pair<int, int>>; // price in coins, gems

// The game's own catalogue, its coins-for-gems offers replaced by the case's.
class GemsForCoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::filesystem::path(JETPURR_CONTENT_DIR) / "shop.json");
        shipped = Json::parse(in);
        // A fatal failure in SetUp keeps the test body from running, so no case goes on with a
        // roster that reported faults.
        ASSERT_TRUE(Engine::current().owned<CatRoster>().load(JETPURR_CONTENT_DIR).empty());
    }
    GemsForCoins shippedExchange() {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the load reads it.
        std::ofstream(folder.path() / "shop.json") << shipped.dump(2);
        EXPECT_TRUE(catalogue.load(folder.path(), &Engine::current().owned<CatRoster>()).empty());
        return GemsForCoins(catalogue);
    }
    GemsForCoins exchange(const Offers& offers) {
        Json doc = shipped;
        Json items = Json::array();
        Json shop = Json::array();
        for (const Json& entry : doc["items"]) {
            // Offers are dropped by what they trade, not by whether the shop lists them, so the
            // special offer of the game-over bar goes too.
            const bool coinsForGems = entry["itemForSale"] == "gems" && entry["currencyTypeRequired"] == "coins";
            if (!coinsForGems) items.push_back(entry);
        }
        for (const Json& name : doc["shop"]) {
            // A stocked name without an item is a fault, so names whose items were dropped above
            // leave the shop list as well.
            const bool kept = std::any_of(items.begin(), items.end(), [&](const Json& e) { return e["name"] == name; });
            if (kept) shop.push_back(name);
        }
        for (size_t i = 0; i < offers.size(); ++i) {
            // The index keeps the names apart, Gems0, Gems1 and so on, because the catalogue
            // refuses two items of one name.
            const std::string name = "Gems" + std::to_string(i);
            items.push_back({{"name", name}, {"itemForSale", "gems"}, {"quantityForSale", offers[i].second},
                             {"itemDescription", name}, {"currencyTypeRequired", "coins"},
                             {"itemCostOrTier", offers[i].first}});
            shop.push_back(name);
        }
        doc["items"] = items;
        doc["shop"] = shop;
        // The offers these bars named may just have been dropped; InfKey is still among the items,
        // so the bars keep an offer to point at.
        doc["gameOverBars"]["ShopLink"] = "InfKey";
        doc["gameOverBars"]["SpecialOffer"] = "InfKey";
        std::ofstream(folder.path() / "shop.json") << doc.dump(2);
        const std::vector<std::string> faults = catalogue.load(folder.path(), &Engine::current().owned<CatRoster>());
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
        return GemsForCoins(catalogue);
    }
    // The most gems by trying every amount of coins from 0 up.
    static std::vector<int64_t> mostGems(const Offers& offers, int upTo) {
        // An amount below the cheapest price keeps this 0.
        std::vector<int64_t> best(static_cast<size_t>(upTo) + 1, 0);
        for (int coins = 1; coins <= upTo; ++coins) {
            for (const auto& [price, gems] : offers) {
                if (price <= coins) {
                    // An entry holds the most gems for at most that many coins, so leftover coins
                    // are allowed. With 1000 for 9 and 700 for 6, 1400 coins compare 9 + best[400]
                    // = 9 with 6 + best[700] = 12 and keep 12. Prices must be at least 1, so that
                    // the entry looked up is already final.
                    best[static_cast<size_t>(coins)] =
                        std::max(best[static_cast<size_t>(coins)], best[static_cast<size_t>(coins - price)] + gems);
                }
            }
        }
        return best;
    }

    // Declared first and so destroyed last, after the catalogue that was loaded with a pointer to
    // its roster.
    Engine engine; // the roster is the engine's
    Json shipped;
    test::TempFolder folder;
    ShopCatalogue catalogue;
};

// The rows mix both offers: 2399 coins are one chest and three pouches, 10 + 6 = 16, while 2400
// are two chests, 20. That 500 coins give 2 gems and not 5 shows that the bar's offer is left out.
TEST_F(GemsForCoinsTest, TheShippedShopsOffersMakeTheirGems) {
    const GemsForCoins shop = shippedExchange();
    ASSERT_TRUE(shop.any());
    EXPECT_EQ(shop.cheapestPrice(), 300);
    EXPECT_EQ(shop.cheapestGems(), 2);
    // The pouch (300 coins, 2 gems) and the chest (1200, 10); the special offer of the
    // game-over bar (500, 5) is not the shop's.
    const std::vector<std::pair<int64_t, int64_t>> table = {
        {0, 0},    {123, 0},   {299, 0},   {300, 2},   {500, 2},    {600, 4},
        {1199, 6}, {1200, 10}, {1500, 12}, {2399, 16}, {2400, 20}, {-5, 0},
    };
    for (const auto& [coins, gems] : table) EXPECT_EQ(shop.gemsFor(coins), gems) << coins;
}

TEST_F(GemsForCoinsTest, TheMostGemsOfAnyMixOfOffers) {
    const std::vector<Offers> cases = {
        {{1000, 9}, {700, 6}},           // the better rate alone is not the most: 1400 coins make 12
        {{300, 2}, {1200, 10}},          // the shipped pair
        {{7, 3}, {5, 2}, {3, 1}},        // three near rates
        {{97, 50}, {89, 45}, {13, 6}},   // prime prices
        {{10, 1}},                       // one offer
    };
    for (const Offers& offers : cases) {
        SCOPED_TRACE(offers.front().first);
        const GemsForCoins shop = exchange(offers);
        const std::vector<int64_t> best = mostGems(offers, 5000);
        for (int coins = 0; coins <= 5000; ++coins) {
            // A fatal check stops at the first wrong amount instead of reporting thousands.
            ASSERT_EQ(shop.gemsFor(coins), best[static_cast<size_t>(coins)]) << coins << " coins";
        }
    }
    EXPECT_EQ(exchange({{1000, 9}, {700, 6}}).gemsFor(1400), 12);
    // Random sets of up to four offers.
    Random::seed(3);
    // The fixed seed draws the same sets again on the next run, so a round named in a failure can
    // be repeated.
    for (int round = 0; round < 40; ++round) {
        Offers offers;
        // The count is drawn once, in the loop's initialiser. Two offers of a set may share a
        // price.
        for (int i = Random::range(1, 5); i > 0; --i) offers.emplace_back(Random::range(1, 400), Random::range(1, 60));
        const GemsForCoins shop = exchange(offers);
        const std::vector<int64_t> best = mostGems(offers, 3000);
        for (int coins = 0; coins <= 3000; coins += 7) {
            ASSERT_EQ(shop.gemsFor(coins), best[static_cast<size_t>(coins)]) << "round " << round << ", " << coins;
        }
    }
}

// With no offer to choose from, a cheapest price of 0 means that there is none, not that gems are
// free.
TEST_F(GemsForCoinsTest, AShopWithoutCoinsForGemsMakesNone) {
    const GemsForCoins shop = exchange({});
    EXPECT_FALSE(shop.any());
    EXPECT_EQ(shop.gemsFor(100000), 0);
    EXPECT_EQ(shop.cheapestPrice(), 0);
}

TEST_F(GemsForCoinsTest, TheLargestTotalsAnswerWithoutOverflow) {
    // At 2000000000 gems a coin the true total is far beyond 64 bits, so the answer must stop at
    // the largest value.
    const GemsForCoins shop = exchange({{1, 2000000000}, {3, 2000000001}});
    EXPECT_EQ(shop.gemsFor(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
    // This reloads the catalogue that shop was built on, so shop is not asked again afterwards.
    // Here the total fits: chests take all but 607 coins, which buy two more pouches. Dividing
    // before multiplying keeps the expected value itself from overflowing.
    EXPECT_EQ(shippedExchange().gemsFor(std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max() / 1200 * 10 + (std::numeric_limits<int64_t>::max() % 1200) / 300 * 2);
}

} // namespace
} // namespace jp
