#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace jp {

// What one game the bot played came to: the figures of the balance report.
struct AutoplayerGameRecord {
    // The pickups by what they do (a key made into a gem is a gem).
    enum class Pickup { coin, gem, openJaw, key, shield, slow, speed, magnet, freeze, warp, count };
    static constexpr size_t pickupKinds = static_cast<size_t>(Pickup::count);
    // Level definitions counted apiece; a content with more counts the rest in the last.
    static constexpr size_t maxDefinitions = 32;

    int score = 0;
    int level = 0;  // the level the game ended on
    int frames = 0; // simulated frames from the play press to the game over
    bool tutorial = false;          // the game began with the tutorial on
    bool tutorialCompleted = false; // and the tutorial was done by its end
    std::array<int, pickupKinds> taken{};
    // Patterns placed from each level definition.
    std::array<int, maxDefinitions> patternsFrom{};

    int takenOf(Pickup kind) const { return taken[static_cast<size_t>(kind)]; }

    // "coin", "gem", "open-jaw", "key", "shield", "slow", "speed", "magnet", "freeze", "warp".
    static std::string_view name(Pickup kind) {
        constexpr std::string_view names[] = {"coin",   "gem",  "open-jaw", "key",    "shield",
                                              "slow",   "speed", "magnet",  "freeze", "warp"};
        return names[static_cast<size_t>(kind)];
    }
};

} // namespace jp
