/*
 * Edits the stored profile through a transaction owned by the caller, so each read sees what
 * earlier calls on the same object wrote. Totals are changed in place, while lists of lives and
 * best games are read from their text, changed in memory and written back whole. Changes to totals
 * and unlocked cats also leave a text line for the caller to collect. Spending does not compare
 * the price with the total, so canPay has to be asked first.
 */
#include "profile/ProfileChange.h"

#include <algorithm>
#include <limits>

#include "roster/CatEntry.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "profile/PlayerProfileData.h"
#include "profile/StoredTextLimits.h"

namespace jp {

namespace {

using P = PlayerProfileData;

std::string totalLine(std::string_view currency, int64_t was, int64_t now) {
    return "total " + std::string(currency) + " was: " + std::to_string(was) + ", now: " + std::to_string(now);
}

} // namespace

int64_t ProfileChange::total(std::string_view key) const { return values_.getInt(key, 0); }

bool ProfileChange::canPay(std::string_view key, int64_t price) const { return !(total(key) < price); }

bool ProfileChange::increase(std::string_view key, std::string_view currency, int64_t amount, bool gemsTail) {
    // Read before the addition because the line needs both totals; it is built only after addToInt
    // succeeds, so a refused change leaves no line.
    const int64_t was = total(key);
    if (!values_.addToInt(key, amount)) return false;
    std::string line = totalLine(currency, was, total(key));
    if (gemsTail) line += ". Added" + std::to_string(amount) + "gems.";
    lines_.push_back(std::move(line));
    return true;
}

bool ProfileChange::spend(std::string_view key, std::string_view currency, int64_t amount) {
    if (!values_.hasKey(key)) return true;
    const int64_t was = total(key);
    // The lowest int64 has no positive counterpart, so negating it would overflow; it is refused
    // before the minus sign is reached.
    if (amount == std::numeric_limits<int64_t>::min() || !values_.addToInt(key, -amount)) return false;
    lines_.push_back(totalLine(currency, was, total(key)));
    return true;
}

void ProfileChange::unlockCat(const CatEntry& cat) {
    if (values_.hasKey(P::infCatsKey)) {
        // The separator ends each name instead of standing between two: "a^-^" and a cat named b
        // give "a^-^b^-^".
        values_.setString(P::infCatsKey,
                          values_.getString(P::infCatsKey) + cat.objectName + std::string(P::infCatsSeparator));
    }
    lines_.push_back("cats unlocked: " + FaultText::quote(values_.getString(P::infCatsKey), StoredTextLimits::shownInLog));
}

bool ProfileChange::canRecordLivesOf(std::string_view catId) {
    if (P::isCatIdWritable(catId)) return true;
    Log::error("catLives: cannot record lives for the cat id \"" + FaultText::quote(catId) + "\"");
    return false;
}

void ProfileChange::setCatLives(std::string_view catId, int32_t lives) {
    if (!canRecordLivesOf(catId)) return;
    auto all = P::readCatLives(values_.getString(P::catLivesKey));
    all.insert_or_assign(std::string(catId), lives);
    values_.setString(P::catLivesKey, P::catLivesText(all));
}

std::optional<int32_t> ProfileChange::addCatLives(std::string_view catId, int64_t amount,
                                                  std::optional<int32_t> withoutEntry) {
    if (!canRecordLivesOf(catId)) return std::nullopt;
    auto all = P::readCatLives(values_.getString(P::catLivesKey));
    const auto entry = all.find(catId);
    if (entry == all.end() && !withoutEntry) return std::nullopt;
    const int64_t before = entry != all.end() ? entry->second : *withoutEntry;
    // The amount is cut to the int32 range first, since one near the int64 limits could overflow
    // the sum. The outer clamp then bounds the result: 3 lives and -5 give 0, not -2.
    const auto lives = static_cast<int32_t>(std::clamp<int64_t>(before + std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX),
                                                                0, std::numeric_limits<int32_t>::max()));
    all.insert_or_assign(std::string(catId), lives);
    values_.setString(P::catLivesKey, P::catLivesText(all));
    return lives;
}

bool ProfileChange::raiseHighscore(int64_t score) {
    // As ever, nothing is written for a first game that scored nothing.
    if (total(P::highscoreKey) >= score) return false;
    values_.setInt(P::highscoreKey, score);
    return true;
}

void ProfileChange::addBestGame(BestGame game) {
    // Read inside the write lock: the games another copy saved since are kept.
    std::vector<BestGame> games = BestGames::read(values_.getString(P::bestGamesKey));
    // Compares the rewritten list, not the raw stored text, so a write happens only when adding
    // the game changed the list.
    const std::string before = BestGames::write(games);
    BestGames::add(games, std::move(game));
    const std::string after = BestGames::write(games);
    if (after != before) values_.setString(P::bestGamesKey, after);
}

} // namespace jp
