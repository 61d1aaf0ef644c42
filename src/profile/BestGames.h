#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jp {

// One game of the table of best games.
struct BestGame {
    int64_t score = 0;
    std::string catId; // the cat that played it
    std::string date;  // the local day it ended, "YYYY-MM-DD"

    bool operator==(const BestGame&) const = default;
};

// The table of best games as the profile keeps it under "bestGames": the best ten, the
// best first, as one text of "<score>,<catId>,<date>;" entries.
class BestGames {
public:
    static constexpr size_t kept = 10;

    // The entries of a stored text, in its order. A damaged entry is skipped with a
    // warning (a screenful at most); so is a text longer than the game writes, whole.
    static std::vector<BestGame> read(std::string_view text);
    // The stored text of `games`.
    static std::string write(const std::vector<BestGame>& games);
    // Puts `game` in its place (below the games that scored as much or more: the first
    // to reach a score keeps it) and keeps the best ten. A game that scored nothing or
    // whose catId or date cannot be written is not a best game and changes nothing.
    static void add(std::vector<BestGame>& games, BestGame game);
    // Whether `game` can stand in the table: a score above 0, a catId without "," or
    // ";" (of a content name's length at most) and a date in its form.
    static bool isWritable(const BestGame& game);
};

} // namespace jp
