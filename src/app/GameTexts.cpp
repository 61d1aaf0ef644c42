/*
 * Gathers the texts to translate by joining a fixed table of the code's own strings with those
 * held by a roster and a shop catalogue. Each one goes through a single helper that drops empty
 * and repeated strings, so the result holds every text once, in the order it was first met: table,
 * cats, shop items, house adverts. Nothing is kept between calls, so the list depends only on the
 * table and the two arguments.
 */
#include "app/GameTexts.h"

#include "cats/CatAbility.h"
#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"

namespace jp {

namespace {

// What the code writes, placeholders in braces.
constexpr const char* codeTexts[] = {
    // The title and the game over.
    "Play", "Cats", "Shop", "Game Over", "Play again", "Title", "New best!", "Score {score}",
    "Highscore: {score}", "Unlimited lives for {cat}", "{count} life left for {cat}",
    "{count} lives left for {cat}", "Free", "Watch",
    // The first game's guide.
    "Tap to fly", "click \xC2\xB7 space \xC2\xB7 tap", "Tap here",
    // The table of best games.
    "Best games", "No games yet.\nPlay one to make the table!", "Close",
    // The cats.
    "Your cats", "Choose", "Unlock with", "Not enough", "Get more in the shop", "Later", "Yes", "No",
    "Unlimited lives", "{count} life", "{count} lives", "Buy {cat} for {count} gem?", "Buy {cat} for {count} gems?",
    "Buy {cat} for {count} inf?",
    // The shop and its offers.
    "OK", "Watch Ad", "{coins} coins make {gems} gem", "{coins} coins make {gems} gems",
    "{coins} more coin: {gems} gem", "{coins} more coin: {gems} gems", "{coins} more coins: {gems} gem",
    "{coins} more coins: {gems} gems", "video not ready, please try later",
    "The ad was skipped before reaching the end.", "The ad failed to be shown.",
    "Awfully sorry, you encountered an error.\nPlease email {email}\nif this keeps happening",
    "A word from Jetpurr", "Reward in {seconds} s",
    // Pause and quitting.
    "Paused", "Resume", "Sound", "Quit Jetpurr?",
    // The settings.
    "Settings", "Music", "Effects", "Fullscreen", "Reduced motion", "Language", "Reset progress", "Done", "On",
    "Off", "About", "Reset progress?",
    "This wipes for good:\nyour coins, gems and inf,\nthe cats you bought and their lives,\n"
    "your high score and the tutorial.\nYour settings stay.",
    "Reset", "Keep my progress",
    // The about screen.
    "Back", "A one-button arcade game.", "Licences", "The code: MIT licence.", "The art, sounds, music and content:",
    "Creative Commons CC BY 4.0.", "Built with", "SDL2: zlib licence", "SDL2_ttf: zlib licence",
    "SDL2_mixer: zlib licence", "FreeType: FreeType licence or GPLv2", "HarfBuzz (in SDL2_ttf): MIT licence",
    "SQLite: public domain", "nlohmann/json: MIT licence", "libpng: libpng licence",
    "libogg, libvorbis: BSD-3-Clause", "CLI11: BSD-3-Clause", "DejaVu fonts: Bitstream Vera and", "DejaVu licence",
    "Controls", "Fly: a tap, a click, Space", "Press a button: Enter, pad south", "Move the focus: arrows, d-pad",
    "Back: Esc, pad east", "Pause: Esc, P, pad start", "Sound on or off: M", "Fullscreen: F11",
};

// Compares whole strings byte for byte, so "{count} life" and "{count} lives" are two entries,
// while a text shared by two screens stays one. The search runs through the list on each call; in
// return the list keeps its order without a second container.
void addOnce(std::vector<std::string>& texts, const std::string& text) {
    // A cat or an item without some text adds nothing, rather than an empty entry.
    if (text.empty()) return;
    for (const std::string& held : texts)
        if (held == text) return;
    texts.push_back(text);
}

} // namespace

// Reads what the roster and the catalogue hold at the time of the call, so both must be loaded
// before it.
std::vector<std::string> GameTexts::all(const CatRoster& roster, const ShopCatalogue& shop) {
    std::vector<std::string> texts;
    for (const char* text : codeTexts) addOnce(texts, text);
    for (const auto& cat : roster.cats()) {
        addOnce(texts, cat->catName); // the cat selection writes it as the roster does
        // Often a second spelling of the same name; when it equals catName, addOnce() keeps just
        // one.
        addOnce(texts, cat->displayName());
        addOnce(texts, CatAbility::getAbilityText(*cat));
    }
    for (const auto& item : shop.items()) {
        if (item == shop.errorItem()) continue; // never shown: the error popover says what went wrong
        addOnce(texts, item->itemDescription);
        addOnce(texts, item->itemExplanation);
    }
    // Of a house advert, the tip alone is taken.
    for (const auto& advert : shop.houseAdverts()) addOnce(texts, advert.tip);
    return texts;
}

} // namespace jp
