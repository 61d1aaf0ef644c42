#pragma once

#include <optional>

namespace jp {

// Every pickup a pattern can hold, as authored. A key turned into a gem is a key in the
// pattern's layout that the pattern asks to be a gem instead (named as a key, counted
// as a gem); the power placeholder becomes one power coin when it starts.
enum class PickupKind {
    coin,
    gem,
    openJawCoin,
    key,
    keyAsGem,
    shieldCoin,
    slowCoin,
    speedCoin,
    magnetCoin,
    freezeCoin,
    warpCoin,
    powerPlaceholder,
};

// The kind a pattern grid's cell character stands for; nullopt for an empty cell
// ('.' or ' ') and for a character that names nothing (see isEmptyCell).
//   c coin   g gem   o open-jaw coin   k key   K key turned into a gem
//   p random power coin   b shield   l slow-down   f speed burst   m magnet
//   z freeze   w coin warp
std::optional<PickupKind> pickupKindForCell(char cell);
bool isEmptyCell(char cell);

} // namespace jp
