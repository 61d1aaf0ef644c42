#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Template.h"

namespace jp {

class PatternDefinition;

// Turns authored patterns into templates. A layout's copy is a root named after the
// pattern with CoinPatterns, its placer (and setMinDistanceFromJaws when asked), and
// one child pickup per authored pickup in authored order, all listed in coinsInPattern
// with their height percentages; a power placeholder knows its own index there.
class PatternBuilder {
public:
    PatternBuilder() = delete;

    // A template of a layout. The definition is shared by every copy.
    static Template layout(std::shared_ptr<const PatternDefinition> pattern);
    // A template of a random bank: a root named `name` with a RandomCoinPattern whose
    // patternsBank is `bank`.
    static Template randomBank(std::string name, std::vector<Template> bank);
};

} // namespace jp
