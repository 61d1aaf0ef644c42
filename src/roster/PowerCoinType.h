#pragma once

#include <cstdint>
#include <string_view>

namespace jp {

// The kinds of power coin. A cat's ability names one of them; the random power coin
// lists its templates with kind k at index k - 1. The names appear in log lines.
enum class PowerCoinType : int32_t {
    none = 0,
    shield = 1,
    gem = 2,
    slow = 3,
    speed = 4,
    magnet = 5,
    freeze = 6,
    warp = 7,
};

inline std::string_view powerCoinTypeName(PowerCoinType type) {
    switch (type) {
    case PowerCoinType::none: return "none";
    case PowerCoinType::shield: return "shield";
    case PowerCoinType::gem: return "gem";
    case PowerCoinType::slow: return "slow";
    case PowerCoinType::speed: return "speed";
    case PowerCoinType::magnet: return "magnet";
    case PowerCoinType::freeze: return "freeze";
    case PowerCoinType::warp: return "warp";
    }
    return "none";
}

} // namespace jp
