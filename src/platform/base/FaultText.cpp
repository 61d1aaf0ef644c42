#include "platform/base/FaultText.h"

#include <algorithm>
#include <unordered_map>

namespace jp {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// "file" of "file: line: what".
std::string_view fileOf(std::string_view fault) { return fault.substr(0, fault.find(": ")); }

// "file: line: " of a fault, or "file: " when it has no line.
std::string_view placeOf(std::string_view fault) {
    const size_t file = fault.find(": ");
    if (file == std::string_view::npos) return fault;
    const size_t line = fault.find(": ", file + 2);
    return fault.substr(0, (line == std::string_view::npos ? file : line) + 2);
}

} // namespace

std::string FaultText::quote(std::string_view text, size_t length) {
    std::string out;
    size_t end = std::min(text.size(), length);
    // Not inside a UTF-8 sequence: a cut there would leave a broken character.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // C1 controls (U+0080 to U+009F) are two bytes in UTF-8, 0xC2 and the code; some
    // terminals act on them as on escapes.
    bool c1 = false;
    for (size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsC1 = byte == 0xC2 && i + 1 < end && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || startsC1 || c1) {
            out += "\\x";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0x0F];
        } else {
            out += static_cast<char>(byte);
        }
        c1 = startsC1;
    }
    if (end < text.size()) out += "...";
    return out;
}

std::string FaultText::moreFaults(std::string_view place, size_t count) {
    return std::string(place) + std::to_string(count) + " more faults in this file, not listed";
}

void FaultText::limitPerFile(std::vector<std::string>& faults) {
    std::unordered_map<std::string_view, size_t> total;
    for (const std::string& fault : faults) ++total[fileOf(fault)];
    std::unordered_map<std::string_view, size_t> seen;
    std::vector<std::string> kept;
    for (const std::string& fault : faults) {
        const std::string_view file = fileOf(fault);
        const size_t index = seen[file]++;
        if (index < faultsPerFile) {
            kept.push_back(fault);
        } else if (index == faultsPerFile) {
            kept.push_back(moreFaults(placeOf(fault), total[file] - faultsPerFile));
        }
    }
    faults = std::move(kept);
}

} // namespace jp
