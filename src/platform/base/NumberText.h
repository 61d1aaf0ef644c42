#pragma once

#include <string>
#include <string_view>

namespace jp {

// Numbers as text, the same on every C++ library: traces and replay scripts written on one
// platform are compared byte for byte with another's.
class NumberText {
public:
    // Appends the shortest text that reads back as exactly `value`, written as the
    // desktop's std::to_chars writes it: the fewest digits (the closest such number when
    // several have as few), plain ("12.5", "0.001", "16777216") unless the exponent form
    // ("1e+10", "1.5e-07") is shorter; "inf", "-inf", "nan", "-nan", "-0".
    static void append(float value, std::string& out);
    static void append(double value, std::string& out);

    // The whole of `text` as a number, as std::from_chars reads one: an optional '-',
    // digits with an optional '.' and exponent, or "inf", "infinity", "nan"; no spaces,
    // no '+', no hexadecimal. False, with `out` unchanged, when it is anything else or out
    // of range (it would read as 0 or an infinity).
    static bool read(std::string_view text, float& out);
    static bool read(std::string_view text, double& out);
};

} // namespace jp
