/*
 * Builds an ability text from the cat's enhancement kind and coin type, or passes on the record's
 * own text after checking that the two do not contradict each other.
 */
#include "cats/CatAbility.h"

#include "roster/CatEntry.h"
#include "platform/base/Log.h"

namespace jp {

std::string CatAbility::getAbilityText(const CatEntry& cat) {
    if (cat.enchanceType == PowerEnhanceType::other) {
        if (cat.otherPowerText.empty()) {
            Log::info("NEED POWER DESCRIPTION IN CATDATA FOR" + cat.catName);
            return "ERROR 1";
        }
        return cat.otherPowerText;
    }
    // Covers the kind none too, so a cat with no ability but with text gives "Error 2", not "Error
    // 3".
    if (!cat.otherPowerText.empty()) {
        Log::info("unnecessary POWER DESCRIPTION IN CATDATA FOR" + cat.catName);
        return "Error 2";
    }
    const std::string power(powerCoinTypeName(cat.power));
    switch (cat.enchanceType) {
    case PowerEnhanceType::enhance: return "Stronger " + power + " power";
    case PowerEnhanceType::time: return "Longer " + power + " effect";
    case PowerEnhanceType::chance: return "More " + power + " coins";
    case PowerEnhanceType::none:
    case PowerEnhanceType::other: break;
    }
    return "Error 3";
}

} // namespace jp
