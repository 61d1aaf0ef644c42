/*
 * Moves the window's size, position and fullscreen flag between a WindowPlacement and the settings
 * store. Loading starts from the defaults and replaces them with stored values that pass a range
 * check, taking the two coordinates together or not at all. Storing writes values unchecked, so
 * the ranges are enforced when they are read back. Storing a whole placement leaves the save to
 * the caller; storing the fullscreen flag alone saves at once.
 */
#include "profile/WindowProfile.h"

#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

using P = PlayerProfileData;

// The stored integer when it lies in [lowest, highest]; otherwise `fallback`, with a
// warning for a value that is there but unusable. A value of another type is warned
// about by the store itself.
int readInRange(const SettingsStore& store, std::string_view key, int lowest, int highest, int fallback) {
    if (!store.hasKey(key)) return fallback;
    const int64_t value = store.getInt(key, fallback);
    // Compared as 64 bits before narrowing: 4294967496 would otherwise turn into a plausible 200.
    if (value >= lowest && value <= highest) return static_cast<int>(value);
    Log::warning("The profile's " + std::string(key) + " " + std::to_string(value) + " is not from " +
                 std::to_string(lowest) + " to " + std::to_string(highest) + ": " + std::to_string(fallback) +
                 " is used");
    return fallback;
}

} // namespace

WindowPlacement WindowProfile::load(const SettingsStore& store, const WindowPlacement& defaults) {
    WindowPlacement placement = defaults;
    placement.width = readInRange(store, P::windowWidthKey, smallestSide, largestSide, defaults.width);
    placement.height = readInRange(store, P::windowHeightKey, smallestSide, largestSide, defaults.height);
    // The flag is stored as 0 or 1; a stored 2 is out of range and keeps the default.
    placement.fullscreen = readInRange(store, P::windowFullscreenKey, 0, 1, defaults.fullscreen ? 1 : 0) == 1;

    const bool hasX = store.hasKey(P::windowXKey);
    const bool hasY = store.hasKey(P::windowYKey);
    // True when exactly one coordinate is stored; half a position is not combined with a default
    // for the other half.
    if (hasX != hasY) {
        Log::warning(std::string("The profile holds ") + std::string(hasX ? P::windowXKey : P::windowYKey) +
                     " without " + std::string(hasX ? P::windowYKey : P::windowXKey) +
                     ": the window opens where the desktop puts it");
        return placement;
    }
    if (!hasX) return placement;
    // A sentinel outside the range tells a damaged value from a stored one.
    constexpr int unusable = farthestPosition + 1;
    const int x = readInRange(store, P::windowXKey, -farthestPosition, farthestPosition, unusable);
    const int y = readInRange(store, P::windowYKey, -farthestPosition, farthestPosition, unusable);
    // One bad coordinate drops both: x 100 with y 200000 reads y as 100001, and neither is
    // applied.
    if (x != unusable && y != unusable) {
        placement.x = x;
        placement.y = y;
    }
    return placement;
}

void WindowProfile::storeFullscreen(SettingsStore& store, bool fullscreen) {
    store.setInt(P::windowFullscreenKey, fullscreen ? 1 : 0);
    store.save();
}

void WindowProfile::store(SettingsStore& store, const WindowPlacement& placement) {
    store.setInt(P::windowWidthKey, placement.width);
    store.setInt(P::windowHeightKey, placement.height);
    store.setInt(P::windowFullscreenKey, placement.fullscreen ? 1 : 0);
    if (placement.x && placement.y) {
        store.setInt(P::windowXKey, *placement.x);
        store.setInt(P::windowYKey, *placement.y);
    } else {
        // Both keys go even when one coordinate is set, so the next load finds no older position
        // to restore.
        store.deleteKey(P::windowXKey);
        store.deleteKey(P::windowYKey);
    }
}

} // namespace jp
