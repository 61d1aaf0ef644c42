#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Ref.h"

namespace jp {

class FuelMeter;
class GameState;
class Scene;
class SettingsStore;

// Writes one JSON line at the end of each simulated frame with the game's values (the
// GameState of the scene's engine, which outlives the game scene)
// and the fuel gauge's level, keys in this order: gameOn, score, gameLevel,
// playerPositionY, movingDown, topCollider, bottomCollider, topColliderTarget,
// bottomColliderTarget, gameXSpeed, gameSpeedModifier, ySpeedIncrement, shieldStrength,
// coinsCollected, gemsCollected, fuelLeft, scene (the active scene's name), totalCoins,
// totalGems, totalInf (the profile's totals, 0 when missing). Numbers are written in
// their shortest exact form, so two runs compare byte for byte; fuelLeft is null when
// the scene has no gauge.
class TraceWriter {
public:
    TraceWriter();
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Creates or truncates the file; false, with an error logged, when it cannot.
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return file_ != nullptr; }

    // Writes the line for the frame that just ran in `scene`. Looks for the fuel gauge
    // only when the scene changed or the gauge went; allocates nothing otherwise.
    // The totals come from `profile` (nullptr: none open, 0).
    void writeFrame(Scene& scene, const SettingsStore* profile);

    // Appends the line (without the newline) for the game's values in `state`, the given
    // fuel level (nullptr: no gauge), the scene's name and the totals of the `profile`
    // store (nullptr: 0) to `out`.
    static void appendLine(const GameState& state, const float* fuelLeft, std::string_view sceneName,
                           const SettingsStore* profile,
                           std::string& out);

    // Flushes and closes; false, with an error logged, when something was not written.
    bool close();

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string line_;
    const Scene* searched_ = nullptr;
    Ref<FuelMeter> fuelMeter_;
    bool found_ = false; // the last search found a gauge
};

} // namespace jp
