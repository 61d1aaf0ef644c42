/*
 * Translates pattern grid characters into pickup kinds; matching is case-sensitive, so k and K
 * give different kinds.
 */
#include "pickups/PickupKind.h"

namespace jp {

std::optional<PickupKind> pickupKindForCell(char cell) {
    switch (cell) {
    case 'c': return PickupKind::coin;
    case 'g': return PickupKind::gem;
    case 'o': return PickupKind::openJawCoin;
    case 'k': return PickupKind::key;
    case 'K': return PickupKind::keyAsGem;
    case 'p': return PickupKind::powerPlaceholder;
    case 'b': return PickupKind::shieldCoin;
    case 'l': return PickupKind::slowCoin;
    case 'f': return PickupKind::speedCoin;
    case 'm': return PickupKind::magnetCoin;
    case 'z': return PickupKind::freezeCoin;
    case 'w': return PickupKind::warpCoin;
    default: return std::nullopt;
    }
}

// pickupKindForCell() returns nullopt both for blanks and for unknown characters; this test tells
// the two apart.
bool isEmptyCell(char cell) { return cell == '.' || cell == ' '; }

} // namespace jp
