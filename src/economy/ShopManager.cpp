/*
 * Turns each purchase, gift and reward into one change of the player's profile and reports how it
 * ended. The priced exchanges go through buy, which checks the price, pays it and adds the goods
 * inside a single callback; gifts and rewards call the profile's change directly, with no price.
 * Either way the outcome reaches reportFailure, which makes it the bool the caller sees and logs
 * the warning. Where a CatEntry is involved, it is updated after the change has succeeded, so the
 * record in memory does not run ahead of the profile.
 */
#include "economy/ShopManager.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "roster/CatEntry.h"
#include "economy/ShopItem.h"
#include "economy/TimedOffer.h"
#include "platform/base/Log.h"
#include "profile/PlayerProfileData.h"
#include "profile/ProfileChange.h"

namespace jp {

namespace {

using P = PlayerProfileData;
using Outcome = SettingsStore::Outcome;

// What a purchase costs: the key of the total that pays, the currency's name, the amount, and the
// warning for a total that is too small. The text members only view or point to their characters,
// so those must outlive the call to buy; the callers here pass literals and key constants.
struct Price {
    std::string_view key;
    std::string_view currency;
    int64_t amount = 0;
    const char* shortfall = ""; // the warning when the file holds too little
};

// The warnings of a change that did not go through.
bool reportFailure(Outcome outcome, std::string_view refusal) {
    // Kept counts as success: the goods are in the profile and wait for a later save, so the
    // caller may update its own records just as after a commit.
    if (outcome == Outcome::Committed || outcome == Outcome::Kept) return true;
    if (outcome == Outcome::Refused) Log::warning(std::string(refusal));
    if (outcome == Outcome::Failed) Log::warning("the profile could not be saved: nothing was bought");
    return false;
}

// One purchase: `price` checked against the file and paid, then `goods` (false: the
// profile cannot hold them), in one save.
bool buy(PlayerProfileData& profile, const Price& price, std::string_view goodsName, const std::function<bool(ProfileChange&)>& goods) {
    // Filled in by the callback at the point where it gives up, and read once the change is over,
    // so the warning names the actual reason. It stays empty when the callback goes through.
    std::string refusal;
    const Outcome outcome = profile.change([&](ProfileChange& purchase) {
        // Tested apart from the spend so that a shortfall gets the operation's own warning rather
        // than the one about a full profile.
        if (!purchase.canPay(price.key, price.amount)) {
            refusal = price.shortfall;
            return false;
        }
        // The order matters: goods runs only once the price has been taken. If it then returns
        // false, the whole change is refused, and the payment made a moment earlier is dropped
        // with it.
        if (!purchase.spend(price.key, price.currency, price.amount) || !goods(purchase)) {
            refusal = "the profile cannot hold any more " + std::string(goodsName) + ": nothing was bought";
            return false;
        }
        return true;
    });
    return reportFailure(outcome, refusal);
}

} // namespace

bool ShopManager::spendGemsOnCat(PlayerProfileData& profile, CatEntry& cat) {
    const bool bought = buy(profile, {P::totalGemsKey, "gems", cat.gemCost, "not enough gems!"}, "lives",
                            [&cat](ProfileChange& purchase) {
                                purchase.setCatLives(cat.catId, 9);
                                return true;
                            });
    // Set only after a successful purchase; on a refusal the cat keeps the lives it had.
    if (bought) cat.livesLeft = 9;
    return bought;
}

bool ShopManager::spendCoinsOnGems(PlayerProfileData& profile, const ShopItem& gemItem) {
    return buy(profile, {P::totalCoinsKey, "coins", gemItem.itemCostOrTier, "not enough coins!"}, "gems",
               [&gemItem](ProfileChange& purchase) {
                   return purchase.increase(P::totalGemsKey, "gems", gemItem.quantityForSale, true);
               });
}

bool ShopManager::spendGemsOnInf(PlayerProfileData& profile, const ShopItem& infItem) {
    return buy(profile, {P::totalGemsKey, "gems", infItem.itemCostOrTier, "not enough gems!"}, "inf",
               [&infItem](ProfileChange& purchase) {
                   return purchase.increase(P::totalInfKey, "inf", infItem.quantityForSale);
               });
}

bool ShopManager::spendInfOnCat(PlayerProfileData& profile, CatEntry& cat) {
    // The callback cannot refuse, since unlocking has no total that could overflow; a refusal
    // comes from the inf check or the spend.
    const bool bought = buy(profile, {P::totalInfKey, "inf", cat.infCost, "not enough inf!"}, "cats",
                            [&cat](ProfileChange& purchase) {
                                purchase.unlockCat(cat);
                                return true;
                            });
    if (bought) cat.isInfinite = true;
    return bought;
}

bool ShopManager::getFreeCoins(PlayerProfileData& profile, const ShopItem& freeCoinItem) {
    const Outcome outcome = profile.change(
        [&freeCoinItem](ProfileChange& gift) {
            // A false from increase refuses the change, and that is the one refusal possible here,
            // so a single warning text is enough.
            return gift.increase(P::totalCoinsKey, "coins", freeCoinItem.quantityForSale);
        },
        true);
    return reportFailure(outcome, "the profile cannot hold any more coins: no coins were given");
}

bool ShopManager::claimFreeCoins(PlayerProfileData& profile, const ShopItem& freeCoinItem, TimedOffer& offer) {
    // The file says whether the gift is still there: another copy may have claimed it
    // since this one showed the bar. Kept when the save fails: the coins and the new
    // time then wait together.
    bool due = true;
    const Outcome outcome = profile.change(
        [&](ProfileChange& gift) {
            // Read from the values of this change, not from the offer's own nextShowTime, which
            // may be older. The result is kept outside the callback because it picks the warning
            // below.
            due = TimedOffer::isDue(gift.values().getString(P::nextShowTimeKey));
            if (!due || !gift.increase(P::totalCoinsKey, "coins", freeCoinItem.quantityForSale)) return false;
            // Comes after the coins have been accepted: when the total is full, the callback has
            // already returned and the gift's waiting time is not moved.
            offer.increaseShowTime(offer.waitHours, gift);
            return true;
        },
        true);
    return reportFailure(outcome, due ? "the profile cannot hold any more coins: no coins were given"
                                      : "the free coins were claimed already");
}

bool ShopManager::giveReward(PlayerProfileData& profile, const ShopItem& reward, CatEntry* cat) {
    const int64_t quantity = reward.quantityForSale;
    std::string_view goods;
    Outcome outcome = Outcome::Refused;
    switch (reward.itemForSale) {
    case ShopItemTypes::gems:
        goods = "gems";
        outcome = profile.change(
            [quantity](ProfileChange& grant) { return grant.increase(P::totalGemsKey, "gems", quantity, true); },
            true);
        break;
    case ShopItemTypes::coins:
        goods = "coins";
        outcome = profile.change(
            [quantity](ProfileChange& grant) { return grant.increase(P::totalCoinsKey, "coins", quantity); }, true);
        break;
    case ShopItemTypes::lives: {
        // Checked before any change is started, so a missing cat leaves the profile untouched.
        if (!cat) {
            Log::warning("no current cat to give lives to");
            return false;
        }
        goods = "lives";
        // A cat this copy read no entry for has its roster's lives; one whose entry has
        // gone since was reset by another copy, and gets the advert's lives alone.
        const int32_t withoutEntry = profile.getCatLives().count(cat->catId) == 0 ? cat->livesLeft : 0;
        std::optional<int32_t> lives;
        outcome = profile.change(
            [&](ProfileChange& grant) {
                lives = grant.addCatLives(cat->catId, quantity, withoutEntry);
                return true;
            },
            true);
        if (outcome == Outcome::Committed || outcome == Outcome::Kept) {
            // Prefers the count the change worked out, which may differ from this record's if
            // another copy played on. Without one, the quantity is added to the record's own lives
            // in 64 bits and clamped to the int32_t range: 3 lives and a reward of 2 give 5.
            cat->livesLeft = lives.value_or(static_cast<int32_t>(
                std::clamp<int64_t>(cat->livesLeft + quantity, 0, std::numeric_limits<int32_t>::max())));
        }
        break;
    }
    default:
        Log::warning("no reward set for " + std::string(shopItemTypesName(reward.itemForSale)) + " item type");
        return false;
    }
    return reportFailure(outcome, "the profile cannot hold any more " + std::string(goods) + ": nothing was given");
}

int64_t ShopManager::howManyGemsCanIAfford(int64_t coins) {
    // Taking gemCost away while more than gemCost remain, counted in one step: a
    // 64-bit total would take for ever.
    static_assert(gemCost > 0, "ShopManager: a gem must cost at least one coin");
    // Also catches zero and negative amounts, so the result is never below 0.
    if (coins <= gemCost) return 0;
    // Subtracting 1 makes an exact multiple fall short: 201 coins give 200 / 100 = 2 gems, 200
    // give 199 / 100 = 1.
    return (coins - 1) / gemCost;
}

void ShopManager::cashInCoins(PlayerProfileData& profile, int64_t coins) {
    const int64_t gems = howManyGemsCanIAfford(coins);
    if (gems <= 0) {
        Log::warning("not enough coins to cash in!");
        return;
    }
    // The price is the full amount, not gems times gemCost: 250 coins buy 2 gems and all 250 are
    // spent.
    buy(profile, {P::totalCoinsKey, "coins", coins, "not enough coins to cash in!"}, "gems",
        [gems](ProfileChange& purchase) { return purchase.increase(P::totalGemsKey, "gems", gems, true); });
}

} // namespace jp
