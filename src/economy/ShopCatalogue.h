#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/GameOverBarRules.h"

namespace jp {

class CatRoster;
class ShopItem;

// The offers of the game, read from the content folder's "shop.json" (its format is
// described in docs/game-rules.md, "The catalogue"), with the records the scenes need by role: the offers
// the shop stocks (in display order), the error record, the coin-doubling offer and the
// offer behind each game-over bar and the bars' thresholds; the support e-mail address of
// the error text; the house adverts' cards. The records live as long as the catalogue (an
// engine's: as long as that engine) and every scene of that engine shares them.
class ShopCatalogue {
public:
    static constexpr std::string_view fileName = "shop.json";
    // The game-over bars by the names of their types, in priority order.
    static constexpr std::string_view barTypes[] = {"FreeCoins", "AdDoubleCoins", "ShopLink", "SpecialOffer",
                                                    "ExtraLives"};

    // One card of the house advert: a tip about the game beside one of the cats.
    struct HouseAdvert {
        std::string tip;
        std::string catId;
        std::string picturePath; // the cat's picture (its catPic)
    };

    // Reads and checks <contentDir>/shop.json; one "file: line: what is wrong" per
    // problem, empty on success. The cats named by the house adverts are checked against
    // `cats` (pass nullptr when the roster itself failed to load: those checks are then
    // skipped rather than reported for every card). On failure the catalogue is left
    // as it was.
    std::vector<std::string> load(const std::filesystem::path& contentDir, const CatRoster* cats);

    // Every record in file order.
    const std::vector<std::shared_ptr<ShopItem>>& items() const { return items_; }
    // The record of that name, or nullptr.
    std::shared_ptr<ShopItem> find(std::string_view assetName) const;
    // The offers the shop scene lists, top first.
    const std::vector<std::shared_ptr<ShopItem>>& stocked() const { return stocked_; }
    const std::shared_ptr<ShopItem>& errorItem() const { return errorItem_; }
    const std::shared_ptr<ShopItem>& coinDoubler() const { return coinDoubler_; }
    // The offer of a game-over bar by its type's name (one of barTypes), or nullptr.
    std::shared_ptr<ShopItem> barOffer(std::string_view barType) const;
    // When the bars show and how long the gift waits.
    const GameOverBarRules& barRules() const { return barRules_; }
    const std::string& supportEmail() const { return supportEmail_; }
    const std::vector<HouseAdvert>& houseAdverts() const { return houseAdverts_; }

private:
    std::vector<std::shared_ptr<ShopItem>> items_;
    std::vector<std::shared_ptr<ShopItem>> stocked_;
    std::shared_ptr<ShopItem> errorItem_;
    std::shared_ptr<ShopItem> coinDoubler_;
    std::vector<std::shared_ptr<ShopItem>> barOffers_; // by barTypes' order
    GameOverBarRules barRules_;
    std::string supportEmail_;
    std::vector<HouseAdvert> houseAdverts_;
};

} // namespace jp
