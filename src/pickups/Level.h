#pragma once

#include <string>
#include <vector>

#include "platform/engine/Template.h"

namespace jp {

// One level definition: the patterns the spawner places in order, and how many times
// the list is played through before the spawner moves on. Authored content, shared by
// every scene that refers to it (std::shared_ptr<Level>); nothing changes it in play.
class Level {
public:
    // The asset name, used in log lines ("max Loop not set for level_3").
    std::string name;
    // Passes through `patterns` before the next definition; 0 counts as unset.
    int maxLoop = 0;
    // The pattern templates in spawning order.
    std::vector<Template> patterns;
    // patterns[i]'s name, for log lines; same length as `patterns`.
    std::vector<std::string> patternNames;
};

} // namespace jp
