#pragma once

#include <vector>

#include "platform/base/Ref.h"

namespace jp {

class CoinYPositionAdjuster;
class StickCoinsToCentre;
class StickCoinsToJaws;

// The process-wide registries of pattern placers, in the order the placers started, so
// that every placed pattern can be placed again at once (while the coin warp runs).
// A placer leaves its registry when its pattern is destroyed, so the lists hold only
// live patterns however long the game runs; every walk also skips empty entries.
class CoinPositionManagerManager {
public:
    CoinPositionManagerManager() = delete;

    static std::vector<Ref<CoinYPositionAdjuster>> yPosManagers;
    static std::vector<Ref<StickCoinsToJaws>> jawStickPosManagers;
    static std::vector<Ref<StickCoinsToCentre>> centreStickPosManagers;

    // Append to the matching list.
    static void addNewManager(CoinYPositionAdjuster& yAdjuster);
    static void addNewStickManager(StickCoinsToJaws& jawStickScript);
    static void addNewCentreManager(StickCoinsToCentre& centreStickScript);
    // Take a placer out of its list (its pattern is being destroyed).
    static void removeManager(const CoinYPositionAdjuster& yAdjuster);
    static void removeStickManager(const StickCoinsToJaws& jawStickScript);
    static void removeCentreManager(const StickCoinsToCentre& centreStickScript);

    // Places every registered pattern again: the y adjusters, then the jaw placers,
    // then the centre placers, each in registration order.
    static void updateAllCoinPositions();
};

} // namespace jp
