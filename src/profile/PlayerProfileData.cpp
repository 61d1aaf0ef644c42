/*
 * Reads and writes the player's totals, settings, lives and scores through one SettingsStore.
 * Plain settings are set and saved at once, while raiseHighscore and setUpFirstLaunch leave their
 * writes for a later save. Earnings, spends, unlocks, lives and game overs go through change(),
 * which runs a body inside a store transaction and logs its lines once the outcome is known.
 * restoreSavedState carries the stored lives and unlocks over to the roster's cats, so the roster
 * must hold its cats before that call.
 */
#include "profile/PlayerProfileData.h"

#include <algorithm>
#include <charconv>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/base/Clock.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "profile/ProfileChange.h"
#include "profile/StoredEntries.h"
#include "profile/StoredTextLimits.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

int64_t readTotal(const SettingsStore& store, std::string_view key) {
    if (!store.hasKey(key)) {
        Log::warning("could not find player pref " + std::string(key));
        return 0;
    }
    return store.getInt(key);
}

// An addition, not the sum: another copy of the game may have saved to the total since.
void increase(PlayerProfileData& profile, std::string_view key, std::string_view currency, int64_t amount,
              bool gemsTail) {
    // Only the body sets this to false, so the warning below speaks of an amount the total could
    // not hold and not of a save that failed.
    bool held = true;
    profile.change(
        [&](ProfileChange& change) {
            held = change.increase(key, currency, amount, gemsTail);
            return held;
        },
        true);
    if (!held) Log::warning("total " + std::string(currency) + " cannot hold an addition of " + std::to_string(amount));
}

void spend(PlayerProfileData& profile, std::string_view key, std::string_view currency, int64_t amount) {
    // Nothing at all, not even a save of what is pending.
    if (!profile.store().hasKey(key)) return;
    // As in increase(), this tells a refused amount from a failed save.
    bool held = true;
    profile.change(
        [&](ProfileChange& change) {
            held = change.spend(key, currency, amount);
            return held;
        },
        true);
    if (!held) Log::warning("total " + std::string(currency) + " cannot hold a spend of " + std::to_string(amount));
}

// One "<catId>:<lives>" entry; false when it is not in that form. No cat has fewer than no
// lives: a count below zero would keep a locked cat playable for ever.
bool parseCatLivesEntry(std::string_view entry, std::string_view& catId, int32_t& lives) {
    // "ginger:9" has its colon at 6, which leaves "ginger" as the id and "9" as the number. A
    // colon at 0 would mean an empty id.
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    catId = entry.substr(0, colon);
    const std::string_view number = entry.substr(colon + 1);
    if (number.empty()) return false;
    const char* end = number.data() + number.size();
    const auto [stop, failure] = std::from_chars(number.data(), end, lives);
    // The whole rest must be the number: "9x" and "b:3" are refused, and so is "-1", which parses
    // but is below 0. The outputs may already be written when this is false, so callers use them
    // only on true.
    return failure == std::errc() && stop == end && lives >= 0;
}

int32_t readVolume(const SettingsStore& store, std::string_view key) {
    // Clamped as 64 bits before it is narrowed, so a stored 250 gives 100, -5 gives 0 and a value
    // too big for 32 bits still gives 100.
    return static_cast<int32_t>(std::clamp<int64_t>(store.getInt(key, PlayerProfileData::fullVolume),
                                                    0, PlayerProfileData::fullVolume));
}

// Whether the stored text under `key` is no longer than the game writes for a roster
// whose longest text is `longest`; a longer one is damage, and is said so and not read.
bool fitsTheRoster(const SettingsStore& store, std::string_view key, size_t longest) {
    // Length alone is judged here, before anything is parsed; a text of exactly `longest` bytes
    // still passes.
    const std::string text = store.getString(key);
    if (text.size() <= longest) return true;
    Log::warning(std::string(key) + ": the stored text of " + std::to_string(text.size()) +
                 " bytes is longer than the game writes for this roster (" + std::to_string(longest) + "): \"" +
                 FaultText::quote(text) + "\" counts as damaged and is not read");
    return false;
}

void storeVolume(SettingsStore& store, std::string_view key, int32_t percent) {
    store.setInt(key, std::clamp(percent, 0, PlayerProfileData::fullVolume));
    store.save();
}

} // namespace

const SettingsStore::KeyTypes& PlayerProfileData::keyTypes() {
    using T = SettingsStore::Type;
    // Built on the first call and shared afterwards. A key's type must agree with the calls that
    // use it: the tutorial flag is text, while the sound switch is a number.
    static const SettingsStore::KeyTypes types = {
        {std::string(totalCoinsKey), T::Integer},     {std::string(totalGemsKey), T::Integer},
        {std::string(totalInfKey), T::Integer},       {std::string(infCatsKey), T::String},
        {std::string(catSkinkey), T::String},         {std::string(audioStateKey), T::Integer},
        {std::string(catLivesKey), T::String},        {std::string(tutorialCompletedKey), T::String},
        {std::string(highscoreKey), T::Integer},      {std::string(nextShowTimeKey), T::String},
        {std::string(windowWidthKey), T::Integer},    {std::string(windowHeightKey), T::Integer},
        {std::string(windowXKey), T::Integer},        {std::string(windowYKey), T::Integer},
        {std::string(windowFullscreenKey), T::Integer},
        {std::string(musicVolumeKey), T::Integer},    {std::string(effectsVolumeKey), T::Integer},
        {std::string(reducedMotionKey), T::Integer},  {std::string(bestGamesKey), T::String},
        {std::string(languageKey), T::String},
    };
    return types;
}

void PlayerProfileData::setUpFirstLaunch() {
    // Asked before the defaults are set, because the missing coins key is what marks a new
    // profile.
    if (!store_->hasKey(totalCoinsKey)) Log::info("profile created");
    // Defaults, not values: another copy of the game may save the real ones first.
    store_->setDefaultInt(totalCoinsKey, 0);
    store_->setDefaultInt(totalGemsKey, 0);
    store_->setDefaultInt(totalInfKey, 0);
    // An unlock is appended only when this key exists, so a new profile needs it from the start.
    store_->setDefaultString(infCatsKey, "");
    store_->setDefaultString(catSkinkey, "ginger");
    store_->setDefaultString(tutorialCompletedKey, "false");
    // A new profile starts with sound on, though getAudioState reads a missing key as 0. The two
    // volumes need no default here, since readVolume gives full volume for a missing key.
    store_->setDefaultInt(audioStateKey, 1);
    store_->setDefaultString(languageKey, Translations::systemLanguage());
}

int64_t PlayerProfileData::totalCoins() const { return readTotal(*store_, totalCoinsKey); }
int64_t PlayerProfileData::totalGems() const { return readTotal(*store_, totalGemsKey); }
int64_t PlayerProfileData::totalInf() const { return readTotal(*store_, totalInfKey); }

SettingsStore::Outcome PlayerProfileData::change(const std::function<bool(ProfileChange&)>& body, bool keepIfFailed) {
    // Kept outside the lambda because each ProfileChange ends with its run, while the lines are
    // logged only after the outcome is known.
    std::vector<std::string> lines;
    const auto run = [&](SettingsTransaction& values) {
        ProfileChange change(values);
        const bool accepted = body(change);
        // Taken after the body has run, and assigned rather than appended, so the lines are those
        // of the latest run alone.
        lines = change.lines();
        return accepted;
    };
    const SettingsStore::Outcome outcome = store_->transact(run, keepIfFailed);
    if (outcome == SettingsStore::Outcome::Committed || outcome == SettingsStore::Outcome::Kept) {
        for (const std::string& line : lines) Log::info(line);
    }
    return outcome;
}

void PlayerProfileData::increaseCoins(int64_t coinsToAdd) { increase(*this, totalCoinsKey, "coins", coinsToAdd, false); }
void PlayerProfileData::increaseGems(int64_t gemsToAdd) { increase(*this, totalGemsKey, "gems", gemsToAdd, true); }
void PlayerProfileData::increaseInf(int64_t infToAdd) { increase(*this, totalInfKey, "inf", infToAdd, false); }

void PlayerProfileData::spendCoins(int64_t coinsToSpend) { spend(*this, totalCoinsKey, "coins", coinsToSpend); }
void PlayerProfileData::spendGems(int64_t gemsToSpend) { spend(*this, totalGemsKey, "gems", gemsToSpend); }
void PlayerProfileData::spendInf(int64_t infToSpend) { spend(*this, totalInfKey, "inf", infToSpend); }

void PlayerProfileData::saveUnlockedCats(const CatEntry& cat) {
    change(
        [&cat](ProfileChange& unlock) {
            unlock.unlockCat(cat);
            return true;
        },
        true);
}

// Commits what is still pending, such as a score from raiseHighscore or the first-launch defaults.
void PlayerProfileData::saveTransaction() { store_->save(); }

void PlayerProfileData::setCatSkin(std::string_view catId) {
    store_->setString(catSkinkey, catId);
    Log::info("Player prefs cat is: " + std::string(catId));
    store_->save();
}

std::string PlayerProfileData::getCatSkin() const {
    std::string catId = store_->getString(catSkinkey);
    if (catId.size() > StoredTextLimits::catSkin) {
        Log::warning("currentCatSkinId: the stored text of " + std::to_string(catId.size()) +
                     " bytes is longer than any catId: \"" + FaultText::quote(catId) + "\" counts as damaged");
        // Only the returned copy is emptied; the store keeps its text until another cat is chosen.
        catId.clear();
    }
    return catId;
}

void PlayerProfileData::setAudioState(bool on) {
    store_->setInt(audioStateKey, on ? 1 : 0);
    store_->save();
}

// A stored 4294967297 would narrow to 1 and turn the sound on; the clamp gives 2147483647 instead,
// which is not 1.
int32_t PlayerProfileData::getAudioState() const {
    // A value beyond 32 bits stays off: it is not cut down to one that may read as 1.
    return static_cast<int32_t>(std::clamp<int64_t>(store_->getInt(audioStateKey, 0), INT32_MIN,
                                                    INT32_MAX));
}

int32_t PlayerProfileData::getMusicVolume() const { return readVolume(*store_, musicVolumeKey); }
int32_t PlayerProfileData::getEffectsVolume() const { return readVolume(*store_, effectsVolumeKey); }
void PlayerProfileData::setMusicVolume(int32_t percent) { storeVolume(*store_, musicVolumeKey, percent); }
void PlayerProfileData::setEffectsVolume(int32_t percent) { storeVolume(*store_, effectsVolumeKey, percent); }

bool PlayerProfileData::getReducedMotion() const { return store_->getInt(reducedMotionKey, 0) == 1; }

void PlayerProfileData::setReducedMotion(bool on) {
    store_->setInt(reducedMotionKey, on ? 1 : 0);
    store_->save();
}

std::string PlayerProfileData::getLanguage() const {
    const std::string code = store_->getString(languageKey, Translations::source);
    // The fallback applies to the returned value only, so a code the game does not speak stays in
    // the store.
    return Translations::speaks(code) ? code : std::string(Translations::source);
}

void PlayerProfileData::setLanguage(std::string_view code) {
    // Tested before the write, so a refused code leaves the earlier choice in place and causes no
    // save.
    if (!Translations::speaks(code)) return;
    store_->setString(languageKey, code);
    store_->save();
}

const std::vector<std::string_view>& PlayerProfileData::settingsKeys() {
    // A new setting must be added here as well, or a reset of the progress would not keep it.
    static const std::vector<std::string_view> keys = {
        audioStateKey, musicVolumeKey, effectsVolumeKey, reducedMotionKey, windowWidthKey,
        windowHeightKey, windowXKey, windowYKey, windowFullscreenKey, languageKey,
    };
    return keys;
}

int64_t PlayerProfileData::highscore() const { return store_->getInt(highscoreKey, 0); }

// An equal score changes nothing, and because a missing key counts as 0, neither does a first game
// that scores 0.
void PlayerProfileData::raiseHighscore(int64_t score) {
    // A maximum: another copy of the game may have saved a better score since.
    if (store_->getInt(highscoreKey, 0) < score) store_->raiseInt(highscoreKey, score);
}

std::vector<BestGame> PlayerProfileData::getBestGames() const {
    return BestGames::read(store_->getString(bestGamesKey));
}

std::vector<std::string> PlayerProfileData::getUnlockedCats() const {
    const std::string text = store_->getString(infCatsKey);
    std::vector<std::string> names;
    // In "cat1^-^cat2^-^" the first name runs from 0 to 4 and the search goes on at 7; the second
    // ends at 11, and `from` then reaches 14, the length, which ends the loop.
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find(infCatsSeparator, from);
        // A last name without its separator is still taken; `from` then passes the end of the text
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        // Two separators in a row leave nothing between them, and no name is added.
        if (end > from) names.push_back(text.substr(from, end - from));
        from = end + infCatsSeparator.size();
    }
    return names;
}

std::map<std::string, int32_t, std::less<>> PlayerProfileData::getCatLives() const {
    std::string text;
    store_->getStringInto(catLivesKey, text);
    return readCatLives(text);
}

std::map<std::string, int32_t, std::less<>> PlayerProfileData::readCatLives(std::string_view text) {
    std::map<std::string, int32_t, std::less<>> lives;
    StoredEntries::read("catLives", text, [&lives](std::string_view entry) {
        std::string_view catId;
        int32_t count = 0;
        // Returning false marks the entry as damaged, and no lives are recorded from it.
        if (!parseCatLivesEntry(entry, catId, count)) return false;
        lives[std::string(catId)] = count;
        return true;
    });
    return lives;
}

std::string PlayerProfileData::catLivesText(const std::map<std::string, int32_t, std::less<>>& lives) {
    std::string text;
    // Ids go in as they are, so callers pass ones that isCatIdWritable accepts; a ':' or ';'
    // inside an id would split the entry in the wrong place on reading.
    for (const auto& [id, count] : lives) text += id + ":" + std::to_string(count) + ";";
    return text;
}

bool PlayerProfileData::isCatIdWritable(std::string_view catId) {
    // ':' ends the id and ';' ends the entry. The table of best games has its own rule, which bars
    // ',' instead of ':' and limits the length.
    return !catId.empty() && catId.find_first_of(":;") == std::string_view::npos;
}

void PlayerProfileData::setCatLives(std::string_view catId, int32_t lives) {
    if (!isCatIdWritable(catId)) {
        Log::error("catLives: cannot record lives for the cat id \"" + FaultText::quote(catId) + "\"");
        return;
    }
    change(
        [&](ProfileChange& entry) {
            // The count is passed on as given; parseCatLivesEntry refuses one below 0 when the
            // text is read back.
            entry.setCatLives(catId, lives);
            return true;
        },
        true);
}

void PlayerProfileData::setLivesLeft(CatEntry& cat, int32_t lives) {
    // The field is set first and whatever happens to the record, so the running game uses the new
    // count even when the id cannot be stored.
    cat.livesLeft = lives;
    setCatLives(cat.catId, lives);
}

void PlayerProfileData::restoreSavedState(CatRoster& roster) const {
    const std::vector<std::shared_ptr<CatEntry>>& cats = roster.cats();
    // The longest plausible text depends on the number of cats. A text of lives that is too long
    // skips this block only; the unlocks below are still restored.
    if (fitsTheRoster(*store_, catLivesKey, StoredTextLimits::catLives(cats.size()))) {
        const auto lives = getCatLives();
        for (const std::shared_ptr<CatEntry>& cat : cats) {
            const auto saved = lives.find(cat->catId);
            // A cat without an entry keeps the lives the roster gave it.
            if (saved != lives.end()) cat->livesLeft = saved->second;
        }
    }
    if (!fitsTheRoster(*store_, infCatsKey, StoredTextLimits::infCats(cats.size()))) return;
    size_t unknown = 0;
    for (const std::string& objectName : getUnlockedCats()) {
        // Unlocks are matched by object name, whereas lives are matched by catId. A match only
        // ever switches unlimited lives on; a cat missing from the list keeps the flag it had.
        if (const std::shared_ptr<CatEntry> cat = roster.findByObjectName(objectName)) {
            cat->isInfinite = true;
        } else if (++unknown <= FaultText::faultsPerFile) {
            // Names are quoted only up to the limit, while counting goes on. With a limit of 5, 8
            // unknown names would give 5 of these warnings and one more for the other 3.
            Log::warning("infCats names the cat \"" + FaultText::quote(objectName) +
                         "\", which the roster does not hold");
        }
    }
    if (unknown > FaultText::faultsPerFile) {
        Log::warning("infCats names " + std::to_string(unknown - FaultText::faultsPerFile) +
                     " more cats the roster does not hold");
    }
}

bool PlayerProfileData::recordGameOver(CatEntry* cat, int64_t coins, int64_t gems, int64_t score) {
    // Also false without a cat, which is why the lines that depend on it can use `cat` without
    // testing it again.
    const bool losesLife = cat && !cat->isInfinite && isCatIdWritable(cat->catId);
    // A cat this copy read no entry for has its roster's lives; one whose entry has gone
    // since was reset by another copy, and stays so.
    std::optional<int32_t> withoutEntry;
    // Read before the transaction, as it must show what this copy knew and not what the file holds
    // by then. A cat with 9 roster lives and no entry hands 9 to addCatLives; one with an entry
    // hands over nothing.
    if (losesLife && getCatLives().count(cat->catId) == 0) withoutEntry = cat->livesLeft;
    std::optional<int32_t> livesNow;
    bool newBest = false;
    // The first ten characters are the date, the form BestGames asks for. It is taken once,
    // outside the body, so it stays the same however often the body runs.
    const std::string today = Clock::now().format().substr(0, 10);
    change(
        [&](ProfileChange& over) {
            if (losesLife) livesNow = over.addCatLives(cat->catId, -1, withoutEntry);
            // A total that cannot take the amount only warns. Returning false would refuse the
            // whole game over, with its lost life and its score.
            if (!over.increase(totalCoinsKey, "coins", coins)) Log::warning("total coins cannot hold the game's coins");
            if (!over.increase(totalGemsKey, "gems", gems, true)) Log::warning("total gems cannot hold the game's gems");
            // Set inside the transaction, so the comparison is with the score held at that moment
            // and not with one read earlier.
            newBest = over.raiseHighscore(score);
            if (cat) over.addBestGame({score, cat->catId, today});
            return true;
        },
        true);
    // Without a count from the change, the life is taken from the cat's own field and stops at 0:
    // 3 becomes 2, and 0 stays 0.
    if (losesLife) cat->livesLeft = livesNow.value_or(std::max(cat->livesLeft - 1, 0));
    return newBest;
}

} // namespace jp
