#pragma once

#include <string>
#include <vector>

namespace jp {

class CatRoster;
class ShopCatalogue;

// Every English text a player reads: the ones the code writes, and the content's
// names and descriptions (the loaded roster's and catalogue's). The translation tables
// hold exactly these.
class GameTexts {
public:
    static std::vector<std::string> all(const CatRoster& roster, const ShopCatalogue& shop);
};

} // namespace jp
