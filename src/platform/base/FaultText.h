#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jp {

// How fault lines about a file ("file: line: what is wrong") quote what they found and
// how many of them a reader gets: whatever a damaged or hostile file holds, a fault
// stays one short, printable line and a file's faults fit on a screen.
class FaultText {
public:
    // Characters of a quoted word; a longer one ends in "...".
    static constexpr size_t wordLength = 40;
    // Faults listed per file; a count stands for the rest.
    static constexpr size_t faultsPerFile = 20;

    // `text` cut to `length` characters (with "..." after) and every control byte
    // shown as "\xNN" (both bytes of a C1 control too), ready to go between quotes.
    static std::string quote(std::string_view text, size_t length = wordLength);

    // Keeps the first faultsPerFile faults of each file (the part before the first ": ")
    // in their order; the first one left out becomes "file: line: N more faults in this
    // file, not listed".
    static void limitPerFile(std::vector<std::string>& faults);
    // The line that stands for `count` faults left out, at `place` ("file: line: ", where
    // the first of them is).
    static std::string moreFaults(std::string_view place, size_t count);
};

} // namespace jp
