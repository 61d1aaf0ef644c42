#pragma once

namespace jp {

class CoinYPositionAdjuster;
class GameState;
class StickCoinsToCentre;
class StickCoinsToJaws;

// The game's registries of pattern placers (kept in its GameState), in the order the
// placers started, so that every placed pattern can be placed again at once (while the
// coin warp runs). A placer leaves its registry when its pattern is destroyed, so the
// lists hold only live patterns however long the game runs; every walk also skips
// empty entries.
class CoinPositionManagerManager {
public:
    CoinPositionManagerManager() = delete;

    // Append to the matching list of `state`.
    static void addNewManager(GameState& state, CoinYPositionAdjuster& yAdjuster);
    static void addNewStickManager(GameState& state, StickCoinsToJaws& jawStickScript);
    static void addNewCentreManager(GameState& state, StickCoinsToCentre& centreStickScript);
    // Take a placer out of its list (its pattern is being destroyed).
    static void removeManager(GameState& state, const CoinYPositionAdjuster& yAdjuster);
    static void removeStickManager(GameState& state, const StickCoinsToJaws& jawStickScript);
    static void removeCentreManager(GameState& state, const StickCoinsToCentre& centreStickScript);

    // Places every registered pattern again: the y adjusters, then the jaw placers,
    // then the centre placers, each in registration order.
    static void updateAllCoinPositions(GameState& state);
};

} // namespace jp
