#pragma once

#include <cstdint>
#include <string_view>

namespace jp {

// What an offer grants. The names appear in log lines and in content/shop.json.
enum class ShopItemTypes : int32_t {
    gems = 0,
    infCoins = 1, // inf, which makes a cat's lives unlimited
    coins = 2,
    lives = 3,    // lives of the current cat
};

// The member's name; "" for a value outside the four.
inline std::string_view shopItemTypesName(ShopItemTypes type) {
    switch (type) {
    case ShopItemTypes::gems: return "gems";
    case ShopItemTypes::infCoins: return "infCoins";
    case ShopItemTypes::coins: return "coins";
    case ShopItemTypes::lives: return "lives";
    }
    return "";
}

} // namespace jp
