/*
 * Turns the table of best games into one stored text and back, and keeps it sorted and short.
 * read() splits the text into entries, has each one parsed and checked, then sorts and cuts the
 * list. add() relies on that order to find a new game's place. The same rules for ids and dates
 * guard reading and adding, so what add() lets in can be read again after write().
 */
#include "profile/BestGames.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "profile/StoredEntries.h"
#include "profile/StoredTextLimits.h"

namespace jp {

namespace {

// "YYYY-MM-DD" in digits; the day itself is the clock's to check, not the table's.
bool isDate(std::string_view date) {
    // The length is tested first, so the fixed positions used here and below exist.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    }
    return true;
}

bool isCatIdWritable(std::string_view catId) {
    // A comma would end the id early and a semicolon would end the whole entry.
    return !catId.empty() && catId.size() <= StoredTextLimits::name && catId.find_first_of(",;") == std::string_view::npos;
}

bool parseEntry(std::string_view entry, BestGame& game) {
    const size_t first = entry.find(',');
    // Without a first comma this is npos too, so one test below covers both.
    const size_t second = first == std::string_view::npos ? first : entry.find(',', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view number = entry.substr(0, first);
    // In "120,ginger,2024-05-01" the commas are at 3 and 10, so the id is the 6 characters from 4.
    const std::string_view catId = entry.substr(first + 1, second - first - 1);
    const std::string_view date = entry.substr(second + 1);
    const char* end = number.data() + number.size();
    const auto [stop, failure] = std::from_chars(number.data(), end, game.score);
    // from_chars stops at the first character that is no digit, so "12x" ends early and is
    // refused; a number beyond 64 bits sets failure.
    if (number.empty() || failure != std::errc() || stop != end || game.score <= 0) return false;
    if (!isCatIdWritable(catId) || !isDate(date)) return false;
    game.catId = catId;
    game.date = date;
    return true;
}

} // namespace

std::vector<BestGame> BestGames::read(std::string_view text) {
    std::vector<BestGame> games;
    if (text.size() > StoredTextLimits::bestGames) {
        Log::warning("bestGames: the stored text of " + std::to_string(text.size()) +
                     " bytes is longer than the game writes (" + std::to_string(StoredTextLimits::bestGames) +
                     "): \"" + FaultText::quote(text) + "\" counts as damaged and is not read");
        return games;
    }
    StoredEntries::read("bestGames", text, [&games](std::string_view entry) {
        BestGame game;
        if (!parseEntry(entry, game)) return false;
        games.push_back(std::move(game));
        return true;
    });
    // A hand-edited text may be in any order or longer than ten: read as the game keeps it.
    std::stable_sort(games.begin(), games.end(), [](const BestGame& a, const BestGame& b) { return a.score > b.score; });
    // Cut only after sorting, so that the lowest scores are the ones dropped.
    if (games.size() > kept) games.resize(kept);
    return games;
}

std::string BestGames::write(const std::vector<BestGame>& games) {
    std::string text;
    for (const BestGame& game : games) {
        text += std::to_string(game.score);
        text += ',';
        text += game.catId;
        text += ',';
        text += game.date;
        text += ';';
    }
    return text;
}

bool BestGames::isWritable(const BestGame& game) {
    return game.score > 0 && isCatIdWritable(game.catId) && isDate(game.date);
}

void BestGames::add(std::vector<BestGame>& games, BestGame game) {
    if (!isWritable(game)) return;
    // Needs the list sorted best first. A new 40 among 50, 40, 30 goes in front of the 30.
    const auto place = std::find_if(games.begin(), games.end(), [&game](const BestGame& kept) {
        return kept.score < game.score;
    });
    games.insert(place, std::move(game));
    // A game below a full table is put in at the end and dropped again here.
    if (games.size() > kept) games.resize(kept);
}

} // namespace jp
