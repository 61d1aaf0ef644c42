#pragma once

#include <cstdint>
#include <string_view>

namespace jp {

// The kind of a cat's ability: what it does to the power coin named by the cat's power.
enum class PowerEnhanceType : int32_t {
    none = 0,    // no ability
    enhance = 1, // the power is stronger
    time = 2,    // the power lasts longer
    chance = 3,  // every random power coin is the cat's kind
    other = 4,   // told only by the cat's text; no effect in code
};

inline std::string_view powerEnhanceTypeName(PowerEnhanceType type) {
    switch (type) {
    case PowerEnhanceType::none: return "none";
    case PowerEnhanceType::enhance: return "enhance";
    case PowerEnhanceType::time: return "time";
    case PowerEnhanceType::chance: return "chance";
    case PowerEnhanceType::other: return "other";
    }
    return "none";
}

} // namespace jp
