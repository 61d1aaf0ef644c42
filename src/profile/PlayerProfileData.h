#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "profile/BestGames.h"

namespace jp {

class CatEntry;
class CatRoster;
class ProfileChange;

// The player's profile: the three currency totals, the cats bought with inf, the chosen
// cat, the sound switch, each cat's lives, the tutorial flag and the high score, and the
// player's settings (sound levels, reduced motion, the window). Every
// key the game stores is defined here, once. A view of the player's SettingsStore that
// holds nothing itself (the app makes one over the store it opened and hands it to the
// scenes; a copy views the same store): every read goes to the store and
// every write is saved at once, as what it means (an addition to a total, a better high
// score, a default where a key is missing, one cat's lives) so that two copies of the
// game on one profile keep each other's progress. What must hold together (a purchase,
// a game over, a claimed gift) is one change(): one commit, decided on what the file
// holds. Totals are 64-bit; a change whose total could not be held is refused whole.
class PlayerProfileData {
public:
    explicit PlayerProfileData(SettingsStore& store) : store_(&store) {}

    static constexpr std::string_view totalCoinsKey = "totalCoins";
    static constexpr std::string_view totalGemsKey = "totalGems";
    static constexpr std::string_view totalInfKey = "totalInf";
    static constexpr std::string_view infCatsKey = "infCats";
    static constexpr std::string_view catSkinkey = "currentCatSkinId";
    static constexpr std::string_view audioStateKey = "audioState";
    // "true" once the tutorial is done; anything else runs it.
    static constexpr std::string_view tutorialCompletedKey = "tutorialCompleted";
    static constexpr std::string_view highscoreKey = "highscore";
    // When the timed offer shows next, as a local date and time.
    static constexpr std::string_view nextShowTimeKey = "nextShowTime";
    // Each cat's livesLeft as "<catId>:<lives>;" entries ("ginger:9;tabby:3;").
    static constexpr std::string_view catLivesKey = "catLives";
    // The table of best games (BestGames).
    static constexpr std::string_view bestGamesKey = "bestGames";
    // Ends every object name in "infCats".
    static constexpr std::string_view infCatsSeparator = "^-^";
    // The desktop window as it was last left (see WindowProfile): its size and position
    // as a window, in window coordinates, and 1 when it was fullscreen, else 0.
    static constexpr std::string_view windowWidthKey = "windowWidth";
    static constexpr std::string_view windowHeightKey = "windowHeight";
    static constexpr std::string_view windowXKey = "windowX";
    static constexpr std::string_view windowYKey = "windowY";
    static constexpr std::string_view windowFullscreenKey = "windowFullscreen";
    // The settings screen's levels, in per cent (0 to 100, missing: 100): the music (its
    // loops, sting and the cat selection's ambience) and every sound effect.
    static constexpr std::string_view musicVolumeKey = "musicVolume";
    static constexpr std::string_view effectsVolumeKey = "effectsVolume";
    // 1 when the player asked for reduced motion (no screen shake or gamepad rumble, no
    // flashing score, gentler screen changes), else 0; missing: 0.
    static constexpr std::string_view reducedMotionKey = "reducedMotion";
    // The language the game speaks (a Translations code: "de", "pt_BR"); the first
    // launch stores the system's; missing or one the game does not speak: English.
    static constexpr std::string_view languageKey = "language";
    static constexpr int32_t fullVolume = 100;

    // The type of every key above, for opening the store.
    static const SettingsStore::KeyTypes& keyTypes();

    // The first-launch set-up: each key that is missing gets its default ("profile
    // created" is logged when the coins are missing). Not saved here; the next save
    // commits it.
    void setUpFirstLaunch();

    // The stored total; a missing key logs "could not find player pref <key>" and gives 0.
    int64_t totalCoins() const;
    int64_t totalGems() const;
    int64_t totalInf() const;

    // One save of what must hold together: `body` reads what the file holds now and
    // makes its changes through the ProfileChange; true keeps them, false refuses them
    // all. Committed: the change's info lines are logged (with the file's values), and
    // every read shows the file. Refused or Failed: nothing of the body was saved and
    // nothing of it is logged. With `keepIfFailed` (earnings with no price) a failed
    // save keeps the changes pending instead (Kept), logged as this copy reads them
    // (see SettingsStore::transact).
    SettingsStore::Outcome change(const std::function<bool(ProfileChange&)>& body, bool keepIfFailed = false);

    // Adds to the total (0 when missing; the key is created), in one save. A negative
    // amount lowers it. Logs the old and new totals as saved. A total that cannot be
    // held, or a failed save, changes nothing (a warning says so).
    void increaseCoins(int64_t coinsToAdd);
    void increaseGems(int64_t gemsToAdd);
    void increaseInf(int64_t infToAdd);

    // Takes from the total, in one save; the total may go below 0, so callers check
    // first (the shop's exchanges check inside their own change). A missing key: nothing
    // at all (no log, no save).
    void spendCoins(int64_t coinsToSpend);
    void spendGems(int64_t gemsToSpend);
    void spendInf(int64_t infToSpend);

    // Appends the cat's object name and "^-^" to "infCats" when that key exists; logs
    // "cats unlocked: <infCats>" and saves either way.
    void saveUnlockedCats(const CatEntry& cat);
    void saveTransaction();

    // Stores the chosen cat's catId, logs it, saves.
    void setCatSkin(std::string_view catId);
    // The chosen cat's catId; "" when none is stored, or a damaged one (longer than
    // any catId: StoredTextLimits) with a warning.
    std::string getCatSkin() const;

    // Stores 1 for on, 0 for off; saves.
    void setAudioState(bool on);
    // The stored state, 0 when missing. Sound is on only when this is exactly 1.
    int32_t getAudioState() const;

    // The stored level (musicVolumeKey, effectsVolumeKey), fullVolume when missing; a
    // value outside 0..fullVolume counts as the nearest end of that range.
    int32_t getMusicVolume() const;
    int32_t getEffectsVolume() const;
    // Stores the level, kept to 0..fullVolume; saves.
    void setMusicVolume(int32_t percent);
    void setEffectsVolume(int32_t percent);
    // Whether the player asked for reduced motion: the stored value is exactly 1. Every
    // shake, rumble, flash and slide asks this afresh (it is one read of the store).
    bool getReducedMotion() const;
    // Stores 1 or 0; saves.
    void setReducedMotion(bool on);
    // The stored language (languageKey), a code Translations speaks.
    std::string getLanguage() const;
    // Stores a code Translations speaks (another is ignored); saves.
    void setLanguage(std::string_view code);
    // The keys that are the player's settings rather than progress: the sound switch,
    // the two levels, the window's placement, reduced motion and the language. A reset of the progress
    // keeps them.
    static const std::vector<std::string_view>& settingsKeys();

    // The best score so far, 0 before the first game.
    int64_t highscore() const;
    // Keeps `score` as the high score when it beats the stored one; saved with the next
    // save.
    void raiseHighscore(int64_t score);

    // A game over as one save: the life `cat` loses (nullptr, or an infinite cat: none),
    // the game's coins and gems, `score` as the record when it beats the stored one, and
    // the game in the table of best games (with the cat and today's date).
    // The cat's livesLeft becomes what the file then holds for it. A failed save keeps
    // all of it pending for the next save. True when `score` beat the best the file held
    // at that save: a better score another copy saved meanwhile is no new best here.
    bool recordGameOver(CatEntry* cat, int64_t coins, int64_t gems, int64_t score);

    // The best ten games, the best first (a damaged stored text: warnings, and what
    // could be read).
    std::vector<BestGame> getBestGames() const;

    // The object names listed in "infCats", in purchase order (empty pieces dropped).
    std::vector<std::string> getUnlockedCats() const;
    // The lives stored under "catLives" by catId. A malformed entry (a count below 0
    // included) is skipped with a warning; of two entries for one cat the later counts.
    std::map<std::string, int32_t, std::less<>> getCatLives() const;
    // Records one cat's lives under "catLives", in one save: the entry is replaced in
    // what the file holds, so every other cat's entry there is kept (damaged ones
    // dropped). A catId that cannot be written in that form (empty, or holding ':' or
    // ';') logs an error and stores nothing.
    void setCatLives(std::string_view catId, int32_t lives);
    // Puts back what the profile keeps of the roster's cats: each cat's lives from
    // "catLives" (a damaged entry is skipped with a warning) and unlimited lives for every
    // cat whose object name is in "infCats". Either text longer than the game writes for
    // this roster (StoredTextLimits) is damaged as a whole: a warning, and nothing of it
    // is read.
    void restoreSavedState(CatRoster& roster) const;
    // Sets the cat's livesLeft and records it as its "catLives" entry, as setCatLives
    // does, so the lives survive a restart.
    void setLivesLeft(CatEntry& cat, int32_t lives);
    // Whether a catId can be written as a "catLives" entry.
    static bool isCatIdWritable(std::string_view catId);
    // The entries of a "catLives" text, as getCatLives reads them.
    static std::map<std::string, int32_t, std::less<>> readCatLives(std::string_view text);
    // The "catLives" text of `lives`, in catId order.
    static std::string catLivesText(const std::map<std::string, int32_t, std::less<>>& lives);

    // The store this profile reads and writes, for what keeps its own keys there.
    SettingsStore& store() const { return *store_; }

private:
    SettingsStore* store_;
};

} // namespace jp
