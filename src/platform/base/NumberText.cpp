#include "platform/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace jp {

namespace {

// A number as its significant digits (the first one not 0) and the power of ten of the
// first: digits "125", exponent 1 is 12.5.
struct Decimal {
    char digits[24];
    int count;
    int exponent;
};

// The C library reads and writes with the C locale's '.': the game never sets a locale.
float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// The most digits either type needs to read back exactly.
constexpr int mostDigits(float) { return 9; }
constexpr int mostDigits(double) { return 17; }

template <class T>
bool readsBackAs(const Decimal& d, T value) {
    char text[48];
    int at = 0;
    text[at++] = d.digits[0];
    text[at++] = '.';
    std::memcpy(text + at, d.digits + 1, static_cast<size_t>(d.count - 1));
    at += d.count - 1;
    std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "e%d", d.exponent);
    return readBack(text, value) == value;
}

// The next number up with as many digits.
Decimal up(Decimal d) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits[0] = '1';
        ++d.exponent;
    }
    return d;
}

// The number of `count` digits closest to `value` (positive, finite) that reads back as
// it, if one does. The C library rounds correctly to each count of digits, but at a power
// of two the numbers that read back reach half as far below as above: the rounded one can
// fall just below them while the next one up is inside.
template <class T>
bool closestReadingBack(T value, int count, Decimal& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    const char* c = text;
    d.count = 0;
    for (; *c != 'e'; ++c) {
        if (*c != '.') d.digits[d.count++] = *c;
    }
    d.exponent = std::atoi(c + 1);
    if (readsBackAs(d, value)) return true;
    d = up(d);
    return readsBackAs(d, value);
}

// The fewest digits that read back as `value` (positive, finite), the closest to it of
// those. Once a count of digits reads back every larger count does, so the count is
// searched by halves: tracing calls this for every number of every frame.
template <class T>
Decimal shortest(T value) {
    int fewest = 1;
    int most = mostDigits(value);
    Decimal found{};
    Decimal tried{};
    closestReadingBack(value, most, found);
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (closestReadingBack(value, middle, tried)) {
            found = tried;
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    return found;
}

template <class T>
void appendNumber(T value, std::string& out) {
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += "inf";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    const T magnitude = std::fabs(value);
    const Decimal d = shortest(magnitude);
    const int e = d.exponent;
    const int absExponent = e < 0 ? -e : e;
    // The exponent form only where it is shorter: a tie stays plain ("0.001", not "1e-03").
    const int scientificLength = d.count + (d.count > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
    const int plainLength = e < 0 ? d.count + 1 - e : (d.count > e + 1 ? d.count + 1 : e + 1);
    if (plainLength > scientificLength) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', absExponent);
        out += exponent;
    } else if (e < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-e - 1), '0');
        out.append(d.digits, static_cast<size_t>(d.count));
    } else if (d.count > e + 1) {
        out.append(d.digits, static_cast<size_t>(e + 1));
        out += '.';
        out.append(d.digits + e + 1, static_cast<size_t>(d.count - e - 1));
    } else {
        // A whole number: the plain form gives all of its digits, not the shortest
        // ones padded with zeros ("123456792", not "123456790").
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
        out += whole;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool sameWord(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i]) return false;
    }
    return true;
}

// "nan(" letters, digits and '_' ")".
bool isNanWithPayload(std::string_view text) {
    if (text.size() < 5 || !sameWord(text.substr(0, 4), "nan(") || text.back() != ')') return false;
    for (const char c : text.substr(4, text.size() - 5)) {
        if (!isDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '_') return false;
    }
    return true;
}

// Digits with an optional '.' (at least one digit), then an optional exponent.
bool isDecimal(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i == text.size();
}

template <class T>
bool readNumber(std::string_view text, T& out) {
    const std::string_view unsignedText = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    const bool special = sameWord(unsignedText, "inf") || sameWord(unsignedText, "infinity") ||
                         sameWord(unsignedText, "nan") || isNanWithPayload(unsignedText);
    if (!special && !isDecimal(unsignedText)) return false;
    const std::string terminated(text);
    errno = 0;
    const T value = readBack(terminated.c_str(), T{});
    // Too small reads as 0 and too large as an infinity; a tiny number that keeps some
    // of its digits is still that number.
    if (errno == ERANGE && (value == 0 || std::isinf(value))) return false;
    out = value;
    return true;
}

} // namespace

void NumberText::append(float value, std::string& out) { appendNumber(value, out); }

void NumberText::append(double value, std::string& out) { appendNumber(value, out); }

bool NumberText::read(std::string_view text, float& out) { return readNumber(text, out); }

bool NumberText::read(std::string_view text, double& out) { return readNumber(text, out); }

} // namespace jp
