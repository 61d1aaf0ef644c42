#pragma once

#include <cstddef>

#include "platform/content/JsonDocument.h"

namespace jp {

// The longest text the game writes under each text key of the profile. A longer stored
// text did not come from the game (another program, a hand edit, damage): it reads as
// damaged, and no log line copies it whole, however long it is.
class StoredTextLimits {
public:
    // A catId or an object name is a text of the content.
    static constexpr size_t name = JsonDocument::maxTextBytes;
    // "currentCatSkinId": one catId. ("nextShowTime" needs no limit here: a date and time
    // has one length, which its own reading checks.)
    static constexpr size_t catSkin = name;
    // "infCats" for a roster of `cats`: each cat once, its object name and "^-^".
    static constexpr size_t infCats(size_t cats) { return cats * (name + 3); }
    // "catLives" for a roster of `cats`: one "<catId>:<lives>;" entry a cat, the lives a
    // number of at most 20 characters.
    static constexpr size_t catLives(size_t cats) { return cats * (name + 22); }
    // "bestGames": ten "<score>,<catId>,<date>;" entries, the score a number of at most
    // 20 characters and the date ten.
    static constexpr size_t bestGames = 10 * (20 + 1 + name + 1 + 10 + 1);
    // Bytes of a stored text that an info line about it shows: every catId whole, and
    // the infCats of any roster the game ships; a longer one ends in "...".
    static constexpr size_t shownInLog = name;
};

} // namespace jp
