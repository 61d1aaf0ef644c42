#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsTransaction.h"
#include "profile/BestGames.h"

namespace jp {

class CatEntry;

// The profile as one save sees it, inside the store's write lock (see
// PlayerProfileData::change): every read is what the file holds now, with what this
// change wrote so far. Its info lines are kept, not logged: only a change that reached
// the file is told.
class ProfileChange {
public:
    explicit ProfileChange(SettingsTransaction& values) : values_(values) {}

    // The stored total; 0 when the key is missing.
    int64_t total(std::string_view key) const;
    // Whether the stored total (0 when missing) covers `price`: a total equal to it is enough.
    bool canPay(std::string_view key, int64_t price) const;
    // Adds `amount` to the total (0 when missing; the key is created), with the line
    // "total <currency> was: X, now: Y" (for gems ". Added<amount>gems." after it when
    // `gemsTail`). False, changing nothing, when the new total cannot be held.
    bool increase(std::string_view key, std::string_view currency, int64_t amount, bool gemsTail = false);
    // Takes `amount` from the total with the same line; a missing key: nothing at all.
    // False, changing nothing, when the new total cannot be held.
    bool spend(std::string_view key, std::string_view currency, int64_t amount);
    // Appends the cat's object name and "^-^" to "infCats" when that key exists, with
    // the line "cats unlocked: <infCats>".
    void unlockCat(const CatEntry& cat);
    // The cat's entry in "catLives" becomes `lives`; other cats' entries are kept. A
    // catId that cannot be written as an entry logs an error and changes nothing, here
    // and in addCatLives.
    void setCatLives(std::string_view catId, int32_t lives);
    // Adds `amount` to the cat's entry in "catLives" (never below 0). A cat without an
    // entry starts from `withoutEntry`; when that is empty, its entry was removed since
    // this copy read it (a reset of the progress) and nothing is written. The cat's lives
    // after the change, or nullopt when it has no entry.
    std::optional<int32_t> addCatLives(std::string_view catId, int64_t amount, std::optional<int32_t> withoutEntry);
    // Keeps `score` as the high score when it beats the stored one; whether it did.
    bool raiseHighscore(int64_t score);
    // Adds `game` to the table of best games as the file holds it now (BestGames::add).
    void addBestGame(BestGame game);
    // Any other key.
    SettingsTransaction& values() { return values_; }

    // The info lines of this change, in order.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static bool canRecordLivesOf(std::string_view catId);

    SettingsTransaction& values_;
    std::vector<std::string> lines_;
};

} // namespace jp
