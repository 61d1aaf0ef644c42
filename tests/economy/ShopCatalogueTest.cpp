/*
 * Loads the shop catalogue from JSON documents and checks what it then holds and how it refuses a
 * faulty one. The tests of faults damage a fresh copy of the parsed shop.json through a function
 * in a table row, pass it to the fixture's load, which writes it to a temporary folder, and look
 * for the row's words in the returned faults. A refused document must leave the catalogue as it
 * was: still stocked after an earlier good load, still empty without one. Where the line matters,
 * lineIn works it out from the same text that load writes.
 */
#include "economy/ShopCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/engine/Engine.h"
#include "economy/ShopItem.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using Json = nlohmann::json;

// The game's own catalogue, changed by one case, loaded with the game's cats.
class ShopCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::filesystem::path(JETPURR_CONTENT_DIR) / "shop.json");
        shipped = Json::parse(in);
        ASSERT_TRUE(Engine::current().owned<CatRoster>().load(JETPURR_CONTENT_DIR).empty());
    }
    // Returns the faults, none meaning that the document was taken. The catalogue is a member, so
    // repeated loads in one test meet the same object, which the checks for kept stock rely on.
    std::vector<std::string> load(const Json& doc) {
        // The indent of 2 puts each field on its own line and must match the dump(2) given to
        // lineIn, or the expected lines would be wrong. The unnamed stream closes the file at the
        // end of the statement, before it is read.
        std::ofstream(folder.path() / "shop.json") << doc.dump(2);
        return catalogue.load(folder.path(), &Engine::current().owned<CatRoster>());
    }

    // Has to outlive the catalogue, which is loaded with a pointer to this engine's roster;
    // members are destroyed in reverse order.
    Engine engine; // the roster is the engine's
    Json shipped;
    test::TempFolder folder;
    ShopCatalogue catalogue;
};

// Returns a reference into the document, so an assignment through it changes the document itself.
// An unknown name throws, so a case whose item was renamed fails instead of damaging nothing.
Json& item(Json& doc, const std::string& name) {
    for (Json& entry : doc["items"]) {
        if (entry["name"] == name) return entry;
    }
    throw std::runtime_error("no item " + name);
}

TEST_F(ShopCatalogueTest, TheShippedCatalogueHasEveryRole) {
    // Comparing with an empty list, rather than asking for empty(), prints the faults on failure.
    // The check is fatal because the lines below dereference what the catalogue returns.
    ASSERT_EQ(load(shipped), std::vector<std::string>{});
    EXPECT_EQ(catalogue.errorItem()->itemDescription, "error");
    EXPECT_EQ(catalogue.coinDoubler()->currencyTypeRequired, CurrencyTypes::ads);
    for (std::string_view bar : ShopCatalogue::barTypes) EXPECT_NE(catalogue.barOffer(bar), nullptr) << bar;
    // The bar and the doubler must be the same item, not two with equal fields.
    EXPECT_EQ(catalogue.barOffer("AdDoubleCoins"), catalogue.coinDoubler());
    EXPECT_FALSE(catalogue.stocked().empty());
    EXPECT_FALSE(catalogue.houseAdverts().empty());
    // The advert's picture is the one the roster holds for its cat.
    EXPECT_EQ(catalogue.houseAdverts().front().picturePath,
              Engine::current().owned<CatRoster>().findById(catalogue.houseAdverts().front().catId)->catPicPath);
    // Coins into gems at two sizes, gems into inf, and each advert offer.
    int coinsIntoGems = 0;
    for (const auto& offer : catalogue.items()) {
        if (offer->itemForSale == ShopItemTypes::gems && offer->currencyTypeRequired == CurrencyTypes::coins) {
            ++coinsIntoGems;
        }
    }
    EXPECT_GE(coinsIntoGems, 2);
}

// Each fault is reported on its line with what is wrong, and nothing is taken.
TEST_F(ShopCatalogueTest, AFaultyCatalogueSaysWhatIsWrongAndIsNotTaken) {
    // The words in says are a fragment of the fault, so the rest of its text may change freely.
    // Bytes are counted from 1 in the NUL case: the nine bytes of shop/gems come first, so the NUL
    // is byte 10.
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        const char* says;
    } cases[] = {
        {"unknown goods", [](Json& d) { item(d, "GemsSmall")["itemForSale"] = "fish"; },
         "itemForSale must be one of gems, infCoins, coins, lives"},
        {"unknown payment", [](Json& d) { item(d, "GemsSmall")["currencyTypeRequired"] = "cash"; },
         "currencyTypeRequired must be one of ads, gems, coins, free"},
        {"negative quantity", [](Json& d) { item(d, "GemsBig")["quantityForSale"] = -3; }, "quantityForSale must be"},
        {"an advert with a price", [](Json& d) { item(d, "GemsForAd")["itemCostOrTier"] = 5; },
         "an offer paid with ads must have itemCostOrTier -1"},
        {"coins priced 0", [](Json& d) { item(d, "GemsSmall")["itemCostOrTier"] = 0; },
         "an offer paid with coins or gems must cost at least 1"},
        {"a stocked offer the shop cannot sell", [](Json& d) { item(d, "InfKey")["currencyTypeRequired"] = "coins"; },
         "the shop cannot sell \"InfKey\""},
        {"a stocked name that is not there", [](Json& d) { d["shop"].push_back("Nothing"); },
         "there is no item named \"Nothing\""},
        {"two items of one name", [](Json& d) { d["items"].push_back(item(d, "GemsSmall")); },
         "name \"GemsSmall\" is already used by the item on line"},
        {"an error record without \"error\"", [](Json& d) { d["errorItem"] = "GemsSmall"; },
         "the errorItem's itemDescription must be \"error\""},
        {"a doubler that is not coins for an advert",
         [](Json& d) {
             // GemsForAd is paid with ads but sells gems, so the goods are what is wrong. The bar
             // changes along with the doubler so that both still name one offer.
             d["coinDoubler"] = "GemsForAd";
             d["gameOverBars"]["AdDoubleCoins"] = "GemsForAd";
         },
         "the coinDoubler must be an offer of coins paid with ads"},
        {"a missing bar", [](Json& d) { d["gameOverBars"].erase("ExtraLives"); }, "missing field \"ExtraLives\""},
        {"free coins that are not free", [](Json& d) { d["gameOverBars"]["FreeCoins"] = "CoinsForAd"; },
         "the FreeCoins bar needs an offer of coins paid with free"},
        {"no support address", [](Json& d) { d["supportEmail"] = "write to us"; },
         "supportEmail must be an e-mail address"},
        {"an advert of an unknown cat", [](Json& d) { d["houseAdverts"][0]["cat"] = "tiger"; },
         "cat \"tiger\" is not a catId of cats.json"},
        {"a picture outside the assets", [](Json& d) { item(d, "GemsSmall")["itemImage"] = "../secret"; },
         "itemImage must be a path below the asset folder"},
        {"an unknown field", [](Json& d) { item(d, "GemsSmall")["colour"] = "red"; }, "unknown field \"colour\""},
        {"a NUL byte in a picture's name",
         [](Json& d) { item(d, "GemsSmall")["itemImage"] = std::string("shop/gems\0small@4x", 19); },
         "holds a control character (\"\\x00\" at byte 10)"},
        {"a title of 100,000 characters",
         [](Json& d) { item(d, "GemsSmall")["itemDescription"] = std::string(100000, 'G'); },
         "a text of 100000 bytes"},
    };
    // A good load comes first, so that there is stock for the faulty loads to leave alone.
    ASSERT_TRUE(load(shipped).empty());
    const auto before = catalogue.stocked();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so faults do not add up from row to row.
        Json doc = shipped;
        c.damage(doc);
        const std::vector<std::string> faults = load(doc);
        ASSERT_FALSE(faults.empty());
        bool found = false;
        // One damage may draw several faults; the expected words may be in any of them.
        for (const std::string& fault : faults) found = found || fault.find(c.says) != std::string::npos;
        EXPECT_TRUE(found) << faults.front();
        // "<folder>/shop.json: <line>: ..."
        const std::string file = (folder.path() / "shop.json").string() + ": ";
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix.
        EXPECT_EQ(faults.front().rfind(file, 0), 0u) << faults.front();
        // The cast is needed because isdigit is undefined for a negative char. One digit is enough
        // here; exact lines are checked in the tests below.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(faults.front()[file.size()]))) << faults.front();
        EXPECT_EQ(catalogue.stocked(), before);
    }
}

// The 1-based line of the last `needle` before the first `before` (nlohmann writes an
// object's fields in name order, so "name" comes after the fields asked for), or of the
// first `needle` after `before` when `after` is set.
int lineIn(const std::string& text, const std::string& before, const std::string& needle, bool after) {
    // For GemsBig the anchor is its name field, and the nearest currencyTypeRequired before it
    // belongs to the same item, since that field sorts ahead of name. Searching forwards would
    // find the next item's.
    const size_t anchor = text.find(before);
    const size_t at = after ? text.find(needle, anchor) : text.rfind(needle, anchor);
    // Without an anchor the backward search would run through the whole text and could still
    // match, so both positions are checked. The 0 is no valid line, and callers assert a line
    // above 0.
    if (anchor == std::string::npos || at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Either would be a shop card that hands out currency for nothing, as often as tapped.
TEST_F(ShopCatalogueTest, CurrencyForNothingWithoutEndIsRefusedOnItsLine) {
    // The three fields before, needle and after are lineIn's arguments. In the second row the
    // search starts at the shop list, because FreeCoins also stands earlier in the file, as a bar
    // and as an item.
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        std::string before;
        std::string needle;
        bool after;
        const char* says;
    } cases[] = {
        {"gems paid with free",
         [](Json& d) {
             // Payment and price change together, as the test accepts exactly one fault and
             // expects it on the line of the payment.
             item(d, "GemsBig")["currencyTypeRequired"] = "free";
             item(d, "GemsBig")["itemCostOrTier"] = 0;
         },
         "\"name\": \"GemsBig\"", "\"currencyTypeRequired\"", false,
         "gems paid with free would be gems for nothing, without end"},
        {"the free coins in the shop", [](Json& d) { d["shop"].push_back("FreeCoins"); }, "\"shop\": [",
         "\"FreeCoins\"", true, "the shop cannot sell \"FreeCoins\": free coins come only from their bar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = shipped;
        c.damage(doc);
        // The line is taken from the damaged document, since a damage can add or remove lines.
        const int line = lineIn(doc.dump(2), c.before, c.needle, c.after);
        ASSERT_GT(line, 0);
        const std::vector<std::string> faults = load(doc);
        ASSERT_EQ(faults.size(), 1u) << faults.back();
        const std::string place = (folder.path() / "shop.json").string() + ": " + std::to_string(line) + ": ";
        EXPECT_EQ(faults.front().rfind(place, 0), 0u) << faults.front();
        EXPECT_NE(faults.front().find(c.says), std::string::npos) << faults.front();
        // No good load came before in this test, so a refused document must leave the stock empty.
        EXPECT_TRUE(catalogue.stocked().empty());
    }
}

// The bars' thresholds and the gift's wait: each fault on its line, and nothing taken.
TEST_F(ShopCatalogueTest, TheBarsRulesAreCheckedOnTheirLines) {
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        const char* onLineOf; // the field of the rules whose line the fault names; nullptr: the file's first
        const char* says;
    } cases[] = {
        {"no rules", [](Json& d) { d.erase("gameOverBarRules"); }, nullptr, "missing field \"gameOverBarRules\""},
        {"rules that are not an object", [](Json& d) { d["gameOverBarRules"] = 30; }, "\"gameOverBarRules\"",
         "gameOverBarRules must be an object"},
        {"a missing threshold", [](Json& d) { d["gameOverBarRules"].erase("shopLinkCoins"); },
         "\"gameOverBarRules\"", "missing field \"shopLinkCoins\""},
        {"a negative threshold", [](Json& d) { d["gameOverBarRules"]["doubleCoinsAbove"] = -1; },
         "\"doubleCoinsAbove\"", "doubleCoinsAbove must be a whole number >= 0"},
        {"lives in halves", [](Json& d) { d["gameOverBarRules"]["extraLivesBelow"] = 5.5; }, "\"extraLivesBelow\"",
         "extraLivesBelow must be a whole number >= 0"},
        {"a draw past the ten", [](Json& d) { d["gameOverBarRules"]["specialOfferDraw"] = 11; },
         "\"specialOfferDraw\"", "specialOfferDraw must be a whole number from 0 to 10"},
        {"a gift without a wait", [](Json& d) { d["gameOverBarRules"]["freeCoinsWaitHours"] = 0; },
         "\"freeCoinsWaitHours\"", "freeCoinsWaitHours must be a whole number from 1 to 8760"},
        {"a misspelt threshold", [](Json& d) { d["gameOverBarRules"]["shopLinkCoin"] = 100; }, "\"shopLinkCoin\"",
         "unknown field \"shopLinkCoin\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = shipped;
        c.damage(doc);
        // The search starts at the rules, so a like-named field earlier in the file is not taken;
        // when the needle is the anchor itself, it is found right there. The needles include the
        // closing quote, which keeps shopLinkCoin from matching shopLinkCoins.
        const int line = c.onLineOf ? lineIn(doc.dump(2), "\"gameOverBarRules\"", c.onLineOf, true) : 1;
        ASSERT_GT(line, 0);
        const std::vector<std::string> faults = load(doc);
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "(none)" : faults.back());
        const std::string place = (folder.path() / "shop.json").string() + ": " + std::to_string(line) + ": ";
        EXPECT_EQ(faults.front().rfind(place, 0), 0u) << faults.front();
        EXPECT_NE(faults.front().find(c.says), std::string::npos) << faults.front();
        EXPECT_TRUE(catalogue.stocked().empty());
    }
}

} // namespace
} // namespace jp
