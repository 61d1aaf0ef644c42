/*
 * Reads the shop's content file, checks it as a whole and fills the catalogue only when no fault
 * was found. The item records are read first, because the stock list, the error item, the coin
 * doubler and the game-over bars all refer to them by name and end up sharing the same records.
 * The readers add their messages to one error list and carry on where they can, so a single load
 * reports many faults together. Everything is gathered in locals and stored at the end, which
 * leaves an earlier catalogue untouched when a load fails. The lookups then answer from what was
 * stored.
 */
#include "economy/ShopCatalogue.h"

#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/base/FaultText.h"
#include "platform/content/JsonDocument.h"
#include "platform/pictures/ResourcePath.h"
#include "economy/PurchaseRoute.h"
#include "economy/ShopItem.h"

namespace jp {

namespace {

using Pointer = JsonDocument::Pointer;
using Items = std::vector<std::shared_ptr<ShopItem>>;

// Kept as 64 bits because it is passed as the upper limit for numbers read at that width. Values
// held to it can then be cast to 32 bits without loss.
constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();

// A key missing from this list is reported as unknown, so a new root field must be added here as
// well as read in load(). The same goes for itemFields and readItem().
const std::vector<std::string_view> rootFields = {"supportEmail", "items",        "shop",
                                                  "errorItem",    "coinDoubler",  "gameOverBars",
                                                  "gameOverBarRules", "houseAdverts"};
const std::vector<std::string_view> itemFields = {
    "name",           "itemForSale",     "quantityForSale", "itemDescription", "currencyTypeRequired",
    "itemCostOrTier", "itemExplanation", "itemImage"};

// Compares against ASCII ranges by hand, so the result does not depend on the locale.
// "gems_small-2" passes; an empty name, "gems small" and "gems@4x" do not.
bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-') return false;
    }
    return true;
}

// One '@' with something on both sides, no blanks or control characters: the address is
// shown to the player, so nothing that would garble the text gets in.
bool isEmailAddress(std::string_view address) {
    const size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : address) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters. As it stands, letters outside ASCII pass.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

// Matches against the text that nameOf gives, so the spelling in the file and the spelling in
// messages cannot drift apart. The match is exact: "Coins" does not find coins.
template <class Enum, size_t N>
std::optional<Enum> enumByName(std::string_view name, const Enum (&members)[N], std::string_view (*nameOf)(Enum)) {
    for (Enum member : members) {
        if (nameOf(member) == name) return member;
    }
    return std::nullopt;
}

// Built from the same table that enumByName searches, so the message lists just what would be
// accepted, such as "ads, gems, coins, free" for the payments.
template <class Enum, size_t N>
std::string enumChoices(const Enum (&members)[N], std::string_view (*nameOf)(Enum)) {
    std::string text;
    for (Enum member : members) {
        if (!text.empty()) text += ", ";
        text += nameOf(member);
    }
    return text;
}

// The goods and the payments that the file may name. A new enum member stays unknown to the reader
// until it is added to its table here.
constexpr ShopItemTypes goodsMembers[] = {ShopItemTypes::gems, ShopItemTypes::infCoins, ShopItemTypes::coins,
                                          ShopItemTypes::lives};
constexpr CurrencyTypes paymentMembers[] = {CurrencyTypes::ads, CurrencyTypes::gems, CurrencyTypes::coins,
                                            CurrencyTypes::free};

// The price must read as what the offer costs: "Watch Ad" for an advert, "Free" for
// nothing, a number of at least 1 for coins and gems.
void checkPrice(const JsonDocument& doc, const Pointer& at, const ShopItem& item, std::vector<std::string>& errors) {
    const int32_t price = item.itemCostOrTier;
    const Pointer where = at / "itemCostOrTier";
    const char* wrong = nullptr;
    // readItem's range lets through anything from -1 up; this narrows it by payment. A price of 0
    // passes for free only, -1 for ads only, and 1 for coins or gems only.
    switch (item.currencyTypeRequired) {
    case CurrencyTypes::ads:
        if (price != -1) wrong = "an offer paid with ads must have itemCostOrTier -1 (shown as \"Watch Ad\")";
        break;
    case CurrencyTypes::free:
        if (price != 0) wrong = "an offer paid with free must have itemCostOrTier 0 (shown as \"Free\")";
        break;
    case CurrencyTypes::coins:
    case CurrencyTypes::gems:
        if (price < 1) {
            wrong = "an offer paid with coins or gems must cost at least 1 (0 shows as \"Free\", -1 as \"Watch Ad\")";
        }
        break;
    }
    if (wrong) errors.push_back(doc.message(where, wrong));
}

// Reads all the fields before judging any, so one pass reports every fault of the item. A faulty
// item gives nullptr, except gems paid with free: that one adds an error and still returns its
// record.
std::shared_ptr<ShopItem> readItem(const JsonDocument& doc, const Pointer& at, std::vector<std::string>& errors) {
    if (!doc.expectObject(at, "each item", errors)) return nullptr;
    // The error list is shared by the whole load, so it may already hold messages. Comparing its
    // size with this count tells whether this item added any.
    const size_t before = errors.size();
    doc.rejectUnknownFields(at, itemFields, errors);
    const auto name = doc.readString(at, "name", errors);
    const auto goods = doc.readString(at, "itemForSale", errors);
    const auto quantity = doc.readInt(at, "quantityForSale", 0, int32Max, errors);
    const auto description = doc.readString(at, "itemDescription", errors);
    const auto payment = doc.readString(at, "currencyTypeRequired", errors);
    const auto price = doc.readInt(at, "itemCostOrTier", -1, int32Max, errors);
    // These two fields may be left out and then read as empty text. An empty image path skips the
    // path check below.
    const auto explanation = doc.readString(at, "itemExplanation", errors, std::string());
    const auto image = doc.readString(at, "itemImage", errors, std::string());

    if (name && !isPlainName(*name)) {
        errors.push_back(doc.message(at / "name", "name must be letters, digits, '_' or '-'"));
    }
    if (description && description->empty()) {
        errors.push_back(
            doc.message(at / "itemDescription", "itemDescription must not be empty (it is the offer's title)"));
    }
    if (image && !image->empty() && !isResourcePath(*image)) {
        errors.push_back(doc.message(at / "itemImage",
                                     "itemImage must be a path below the asset folder, like \"shop/gems_small@4x\""));
    }
    std::optional<ShopItemTypes> goodsType;
    // The assignment inside the condition both keeps the match and tests it. When the field itself
    // could not be read, goods is empty and no second message is added.
    if (goods && !(goodsType = enumByName(*goods, goodsMembers, shopItemTypesName))) {
        errors.push_back(doc.message(at / "itemForSale",
                                     "itemForSale must be one of " + enumChoices(goodsMembers, shopItemTypesName)));
    }
    std::optional<CurrencyTypes> paymentType;
    if (payment && !(paymentType = enumByName(*payment, paymentMembers, currencyTypesName))) {
        errors.push_back(doc.message(at / "currencyTypeRequired", "currencyTypeRequired must be one of " +
                                                                      enumChoices(paymentMembers, currencyTypesName)));
    }
    // Guards the dereferences below. They rely on each failed read having left a message, so that
    // getting past this line means every optional holds a value.
    if (errors.size() != before) return nullptr;

    auto item = std::make_shared<ShopItem>();
    item->assetName = *name;
    item->itemForSale = *goodsType;
    item->quantityForSale = static_cast<int32_t>(*quantity);
    item->itemDescription = *description;
    item->currencyTypeRequired = *paymentType;
    item->itemCostOrTier = static_cast<int32_t>(*price);
    item->itemExplanation = *explanation;
    item->itemImagePath = *image;
    // The error record is never sold: its price and goods show nowhere.
    if (!item->isErrorRecord()) checkPrice(doc, at, *item, errors);
    // Checked again because checkPrice may have added a message since the last test.
    if (errors.size() != before) return nullptr;
    // Nothing keeps such an offer from being taken again and again. The record stays
    // known, so that what names it is not faulted as well.
    if (item->itemForSale == ShopItemTypes::gems && item->currencyTypeRequired == CurrencyTypes::free) {
        errors.push_back(doc.message(at / "currencyTypeRequired",
                                     "gems paid with free would be gems for nothing, without end; pay for gems with "
                                     "coins or ads"));
    }
    return item;
}

// Both members share the same records. The list keeps the order of the file; the map serves
// lookups by name and remembers the line where each name was first used. Its std::less<> lets a
// lookup take other string types without building a std::string.
struct Read {
    Items items;
    std::map<std::string, std::pair<std::shared_ptr<ShopItem>, int>, std::less<>> byName; // record, its line
};

// An item that readItem turns down goes into neither member, so a field that names it is reported
// as naming an unknown item. A missing or wrongly typed list gives an empty result.
Read readItems(const JsonDocument& doc, std::vector<std::string>& errors) {
    Read read;
    const Pointer list("/items");
    if (!doc.find(list)) {
        errors.push_back(doc.message(Pointer(), "missing field \"items\""));
        return read;
    }
    if (!doc.expectArray(list, "items", errors)) return read;
    const size_t count = doc.find(list)->size();
    for (size_t i = 0; i < count; ++i) {
        const Pointer at = list / i;
        std::shared_ptr<ShopItem> item = readItem(doc, at, errors);
        if (!item) continue;
        const int line = doc.lineOf(at);
        const auto [known, fresh] = read.byName.emplace(item->assetName, std::pair{item, line});
        if (!fresh) {
            errors.push_back(doc.message(at / "name", "name \"" + FaultText::quote(item->assetName) +
                                                          "\" is already used by the item on line " +
                                                          std::to_string(known->second.second)));
            continue;
        }
        read.items.push_back(std::move(item));
    }
    return read;
}

// A field naming one record. `sold` asks that the shop can route it to a transaction
// or an advert.
std::shared_ptr<ShopItem> readReference(const JsonDocument& doc, const Pointer& object, std::string_view key,
                                        const Read& read, bool sold, std::vector<std::string>& errors) {
    const auto name = doc.readString(object, key, errors);
    // The failed read has already left its message, so nothing is added here.
    if (!name) return nullptr;
    const auto found = read.byName.find(*name);
    const Pointer where = object / std::string(key);
    if (found == read.byName.end()) {
        errors.push_back(doc.message(where, "there is no item named \"" + FaultText::quote(*name) + "\""));
        return nullptr;
    }
    const std::shared_ptr<ShopItem>& item = found->second.first;
    // Only the payment route is judged here. Lives paid with coins, for example, come out as
    // cannotSpend and are refused, while coins paid with free have a route and pass. The errorItem
    // is read with sold off, since it is not an offer.
    if (sold) {
        const PurchaseRoute route = purchaseRouteOf(item->itemForSale, item->currencyTypeRequired);
        if (route == PurchaseRoute::cannotSpend || route == PurchaseRoute::cannotBuy) {
            errors.push_back(doc.message(where, "the shop cannot sell \"" + FaultText::quote(*name) + "\": " +
                                                    std::string(shopItemTypesName(item->itemForSale)) + " paid with " +
                                                    std::string(currencyTypesName(item->currencyTypeRequired))));
            return nullptr;
        }
    }
    return item;
}

// Keeps the order in which the file lists the names. A faulty entry is reported and the loop goes
// on, so one load shows the faults of the whole list.
Items readStocked(const JsonDocument& doc, const Read& read, std::vector<std::string>& errors) {
    Items stocked;
    const Pointer list("/shop");
    if (!doc.find(list)) {
        errors.push_back(doc.message(Pointer(), "missing field \"shop\""));
        return stocked;
    }
    if (!doc.expectArray(list, "shop", errors)) return stocked;
    const size_t count = doc.find(list)->size();
    if (count == 0) errors.push_back(doc.message(list, "shop must list at least one item"));
    for (size_t i = 0; i < count; ++i) {
        const Pointer at = list / i;
        // Cannot be null, because the index is below the size of the array just found.
        const JsonDocument::Json* entry = doc.find(at);
        if (!entry->is_string()) {
            errors.push_back(doc.message(at, "each entry of shop must be an item's name in quotes"));
            continue;
        }
        const std::string name = entry->get<std::string>();
        const auto found = read.byName.find(name);
        if (found == read.byName.end()) {
            errors.push_back(doc.message(at, "there is no item named \"" + FaultText::quote(name) + "\""));
            continue;
        }
        const std::shared_ptr<ShopItem>& item = found->second.first;
        const PurchaseRoute route = purchaseRouteOf(item->itemForSale, item->currencyTypeRequired);
        // Stricter than readReference: the error record is refused as well, even when its goods
        // and payment would have a route.
        if (route == PurchaseRoute::cannotSpend || route == PurchaseRoute::cannotBuy || item->isErrorRecord()) {
            errors.push_back(doc.message(at, "the shop cannot sell \"" + FaultText::quote(name) + "\""));
            continue;
        }
        // Their bar waits between gifts; a shop card would give them at every tap.
        if (route == PurchaseRoute::getFreeCoins) {
            errors.push_back(doc.message(at, "the shop cannot sell \"" + FaultText::quote(name) +
                                                 "\": free coins come only from their bar, after its waiting time"));
            continue;
        }
        for (const auto& earlier : stocked) {
            // Comparing pointers is enough, since a name leads to one shared record. The repeated
            // entry is still added, but the error makes load() discard the whole list.
            if (earlier == item) {
                errors.push_back(doc.message(at, "the item \"" + FaultText::quote(name) + "\" is listed twice"));
            }
        }
        stocked.push_back(item);
    }
    return stocked;
}

// Gives one slot for each entry of barTypes, in that order, since barOffer() finds an offer by the
// position of its type. The doubler must have been read before this is called.
Items readBars(const JsonDocument& doc, const Read& read, const std::shared_ptr<ShopItem>& doubler,
               std::vector<std::string>& errors) {
    Items bars;
    const Pointer object("/gameOverBars");
    if (!doc.find(object)) {
        errors.push_back(doc.message(Pointer(), "missing field \"gameOverBars\""));
        return bars;
    }
    if (!doc.expectObject(object, "gameOverBars", errors)) return bars;
    // The accepted keys come from barTypes itself, so a bar type added there is both allowed and
    // required here.
    doc.rejectUnknownFields(object, {std::begin(ShopCatalogue::barTypes), std::end(ShopCatalogue::barTypes)}, errors);
    for (std::string_view type : ShopCatalogue::barTypes) {
        std::shared_ptr<ShopItem> item = readReference(doc, object, type, read, true, errors);
        const Pointer where = object / std::string(type);
        // Being sellable is not enough for this bar: an offer of coins paid with ads also has a
        // route, but it would not lead to the free gift.
        if (item && type == "FreeCoins" &&
            purchaseRouteOf(item->itemForSale, item->currencyTypeRequired) != PurchaseRoute::getFreeCoins) {
            errors.push_back(doc.message(where, "the FreeCoins bar needs an offer of coins paid with free"));
        }
        // An empty doubler means its own field was already reported, so the bar is not blamed for
        // it too. Otherwise both names must lead to the very same record, not just to a similar
        // offer.
        if (item && type == "AdDoubleCoins" && doubler && item != doubler) {
            errors.push_back(doc.message(where, "the AdDoubleCoins bar must offer the coinDoubler item"));
        }
        if (item && type == "ExtraLives" && item->itemForSale != ShopItemTypes::lives) {
            errors.push_back(doc.message(where, "the ExtraLives bar needs an offer of lives"));
        }
        // Added even when it is empty. Skipping a failed bar would shift the later ones to the
        // wrong type.
        bars.push_back(std::move(item));
    }
    return bars;
}

// The bars' thresholds. The gift waits at least an hour (a year at most): without a wait
// its bar would hand out coins at every game over.
std::optional<GameOverBarRules> readBarRules(const JsonDocument& doc, std::vector<std::string>& errors) {
    const Pointer object("/gameOverBarRules");
    if (!doc.find(object)) {
        errors.push_back(doc.message(Pointer(), "missing field \"gameOverBarRules\""));
        return std::nullopt;
    }
    if (!doc.expectObject(object, "gameOverBarRules", errors)) return std::nullopt;
    doc.rejectUnknownFields(object,
                            {"doubleCoinsAbove", "shopLinkCoins", "specialOfferCoins", "specialOfferDraw",
                             "extraLivesBelow", "freeCoinsWaitHours"},
                            errors);
    // 24 times 365 makes 8760 hours, the longest wait accepted.
    constexpr int64_t hoursInAYear = 24 * 365;
    const auto doubling = doc.readInt(object, "doubleCoinsAbove", 0, int32Max, errors);
    const auto shopLink = doc.readInt(object, "shopLinkCoins", 0, int32Max, errors);
    const auto special = doc.readInt(object, "specialOfferCoins", 0, int32Max, errors);
    // A draw of 0..9: 0 shows the offer always, 10 never.
    const auto draw = doc.readInt(object, "specialOfferDraw", 0, 10, errors);
    const auto lives = doc.readInt(object, "extraLivesBelow", 0, int32Max, errors);
    const auto wait = doc.readInt(object, "freeCoinsWaitHours", 1, hoursInAYear, errors);
    // Tested only after all six reads, so that every bad threshold is reported in one load. The
    // limits above keep each value within 32 bits, so the casts below lose nothing.
    if (!doubling || !shopLink || !special || !draw || !lives || !wait) return std::nullopt;
    GameOverBarRules rules;
    rules.doubleCoinsAbove = static_cast<int>(*doubling);
    rules.shopLinkCoins = static_cast<int>(*shopLink);
    rules.specialOfferCoins = static_cast<int>(*special);
    rules.specialOfferDraw = static_cast<int>(*draw);
    rules.extraLivesBelow = static_cast<int>(*lives);
    rules.freeCoinsWaitHours = static_cast<int>(*wait);
    return rules;
}

// Without a roster the cat ids are taken as they are and the pictures stay empty. With one, each
// id must be found there, and the card gets that cat's picture path.
std::vector<ShopCatalogue::HouseAdvert> readHouseAdverts(const JsonDocument& doc, const CatRoster* cats,
                                                         std::vector<std::string>& errors) {
    std::vector<ShopCatalogue::HouseAdvert> adverts;
    const Pointer list("/houseAdverts");
    if (!doc.find(list)) {
        errors.push_back(doc.message(Pointer(), "missing field \"houseAdverts\""));
        return adverts;
    }
    if (!doc.expectArray(list, "houseAdverts", errors)) return adverts;
    const size_t count = doc.find(list)->size();
    if (count == 0) errors.push_back(doc.message(list, "houseAdverts must hold at least one card"));
    for (size_t i = 0; i < count; ++i) {
        const Pointer at = list / i;
        if (!doc.expectObject(at, "each house advert", errors)) continue;
        doc.rejectUnknownFields(at, {"tip", "cat"}, errors);
        const auto tip = doc.readString(at, "tip", errors);
        const auto catId = doc.readString(at, "cat", errors);
        // An empty tip is reported but does not skip the card, so its cat is still checked in the
        // same pass.
        if (tip && tip->empty()) errors.push_back(doc.message(at / "tip", "tip must not be empty"));
        if (!tip || !catId) continue;
        std::string picture;
        if (cats) {
            const std::shared_ptr<CatEntry> cat = cats->findById(*catId);
            if (!cat) {
                errors.push_back(
                    doc.message(at / "cat", "cat \"" + FaultText::quote(*catId) + "\" is not a catId of cats.json"));
                continue;
            }
            // Copies the path into the card, so the card does not need the roster afterwards.
            picture = cat->catPicPath;
        }
        adverts.push_back({*tip, *catId, picture});
    }
    return adverts;
}

} // namespace

// An empty result means success. With any message the members keep what they held before the call,
// so a failed reload does not leave a half-changed catalogue.
std::vector<std::string> ShopCatalogue::load(const std::filesystem::path& contentDir, const CatRoster* cats) {
    std::vector<std::string> errors;
    const std::optional<JsonDocument> parsed = JsonDocument::parseFile(contentDir / fileName, errors);
    if (!parsed) {
        FaultText::limitPerFile(errors);
        return errors;
    }
    const JsonDocument& doc = *parsed;
    const Pointer root;
    // Stops here when the file is not an object, because each later read looks for a field of the
    // root.
    if (!doc.expectObject(root, "the shop catalogue", errors)) return errors;
    doc.rejectUnknownFields(root, rootFields, errors);

    const auto email = doc.readString(root, "supportEmail", errors);
    if (email && !isEmailAddress(*email)) {
        errors.push_back(
            doc.message(Pointer("/supportEmail"), "supportEmail must be an e-mail address like \"help@example.com\""));
    }
    const Read read = readItems(doc, errors);
    Items stocked = readStocked(doc, read, errors);
    // Read with sold off: the error record only has to exist, and the two checks below then hold
    // it to its special description and quantity.
    std::shared_ptr<ShopItem> errorItem = readReference(doc, root, "errorItem", read, false, errors);
    if (errorItem && !errorItem->isErrorRecord()) {
        errors.push_back(doc.message(Pointer("/errorItem"), "the errorItem's itemDescription must be \"error\""));
    }
    if (errorItem && errorItem->quantityForSale != 0) {
        errors.push_back(doc.message(Pointer("/errorItem"),
                                     "the errorItem's quantityForSale must be 0: its messages have no amount"));
    }
    std::shared_ptr<ShopItem> doubler = readReference(doc, root, "coinDoubler", read, true, errors);
    // The route check inside readReference is not enough, since it would also accept such offers
    // as gems paid with coins.
    if (doubler &&
        (doubler->itemForSale != ShopItemTypes::coins || doubler->currencyTypeRequired != CurrencyTypes::ads)) {
        errors.push_back(
            doc.message(Pointer("/coinDoubler"), "the coinDoubler must be an offer of coins paid with ads"));
    }
    // Needs the doubler read just above, to check that the AdDoubleCoins bar offers the same
    // record.
    Items bars = readBars(doc, read, doubler, errors);
    const std::optional<GameOverBarRules> barRules = readBarRules(doc, errors);
    std::vector<HouseAdvert> adverts = readHouseAdverts(doc, cats, errors);
    // Nothing is stored before this point. With no errors left, barRules and email are sure to
    // hold values, because their readers leave a message whenever they return empty; the
    // dereferences below rely on that.
    if (!errors.empty()) {
        FaultText::limitPerFile(errors);
        return errors;
    }

    // Copied because read is const, but only the pointers are: the stock list, the bars and the
    // two special items go on sharing these records.
    items_ = read.items;
    stocked_ = std::move(stocked);
    errorItem_ = std::move(errorItem);
    coinDoubler_ = std::move(doubler);
    barOffers_ = std::move(bars);
    barRules_ = *barRules;
    supportEmail_ = *email;
    houseAdverts_ = std::move(adverts);
    return errors;
}

// Walks the list in file order and compares names exactly. Names are unique after a load, so the
// first match is the only one; an unknown name gives nullptr.
std::shared_ptr<ShopItem> ShopCatalogue::find(std::string_view assetName) const {
    for (const auto& item : items_) {
        if (item->assetName == assetName) return item;
    }
    return nullptr;
}

// The position of the type in barTypes is also the position of its offer. The second bound covers
// a catalogue that has not been loaded, whose list is still empty: every type then gives nullptr,
// as an unknown type does.
std::shared_ptr<ShopItem> ShopCatalogue::barOffer(std::string_view barType) const {
    for (size_t i = 0; i < std::size(barTypes) && i < barOffers_.size(); ++i) {
        if (barTypes[i] == barType) return barOffers_[i];
    }
    return nullptr;
}

} // namespace jp
