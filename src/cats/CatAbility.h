#pragma once

#include <string>

namespace jp {

class CatEntry;

// The ability text shown under a cat in the cat-selection scene.
class CatAbility {
public:
    // "Stronger shield power", "Longer magnet effect", "More gem coins", the cat's own
    // otherPowerText for the kind other; "ERROR 1" (other without text, logged), "Error 2"
    // (text given for a built-in kind, logged) or "Error 3" (no ability) in place of a
    // description when the record is inconsistent.
    static std::string getAbilityText(const CatEntry& cat);
};

} // namespace jp
