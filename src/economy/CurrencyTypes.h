#pragma once

#include <cstdint>
#include <string_view>

namespace jp {

// How an offer is paid for. The names appear in log lines and in content/shop.json.
enum class CurrencyTypes : int32_t {
    ads = 1,   // watching a rewarded advert
    gems = 2,
    coins = 3,
    free = 4,  // nothing
};

// The member's name; "" for a value outside the four.
inline std::string_view currencyTypesName(CurrencyTypes type) {
    switch (type) {
    case CurrencyTypes::ads: return "ads";
    case CurrencyTypes::gems: return "gems";
    case CurrencyTypes::coins: return "coins";
    case CurrencyTypes::free: return "free";
    }
    return "";
}

} // namespace jp
