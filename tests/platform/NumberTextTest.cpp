/*
 * Holds NumberText to the desktop's std::to_chars and std::from_chars, for float and double alike.
 * Writing is compared text by text, over a chosen set of awkward values and a large random one.
 * Reading is compared on whether a text is accepted and on the exact bits of the result. A small
 * table pins some texts outright, independent of the library, and the last test sends random
 * floats through both directions.
 */
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace jp {
namespace {

// The desktop's C++ library is the reference: its shortest form is what the traces hold.
template <class T>
std::string desktopText(T value) {
    // Ample room: the shortest form of a double takes at most 24 characters, as in
    // -1.7976931348623157e+308.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

template <class T>
std::string numberText(T value) {
    std::string text;
    NumberText::append(value, text);
    return text;
}

// Values where the choice of digits or of form is delicate: powers of two (the gap
// below is half the gap above), powers of ten and their neighbours, the ends of the
// range, whole numbers past the exact digits, and the game's own kind of numbers.
template <class T>
std::vector<T> awkwardValues() {
    using Limits = std::numeric_limits<T>;
    // Some of these change on the way in: 123456789 becomes 123456792 as a float, and
    // 9007199254740993, which is 2^53 + 1, ends in 2 even as a double.
    std::vector<T> values = {T(0),
                             T(-0.0),
                             T(1),
                             T(-1),
                             T(0.1),
                             T(12.5),
                             T(-12.5),
                             T(0.001),
                             T(0.0001),
                             T(100),
                             T(1e7),
                             T(123456789),
                             T(1073741824),
                             T(16777216),
                             T(9007199254740993.0),
                             T(1e15),
                             T(1e16),
                             T(1e22),
                             Limits::min(),
                             Limits::denorm_min(),
                             Limits::max(),
                             Limits::lowest(),
                             Limits::epsilon(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::quiet_NaN(),
                             -Limits::quiet_NaN()};
    // For a float, e runs from -125 - 24 = -149 to 128. The powers thus go from 2^-150, which
    // rounds to zero, over the smallest subnormal, 2^-149, up to 2^127, the largest finite one.
    for (int e = Limits::min_exponent - Limits::digits; e <= Limits::max_exponent; ++e) {
        const T power = std::ldexp(T(1), e - 1);
        values.insert(values.end(), {power, std::nextafter(power, T(0)), std::nextafter(power, Limits::infinity())});
    }
    // Starting five below min_exponent10 brings in subnormal powers of ten, 1e-42 to 1e-38 for a
    // float.
    for (int e = Limits::min_exponent10 - 5; e <= Limits::max_exponent10; ++e) {
        const T power = std::pow(T(10), T(e));
        values.insert(values.end(), {power, std::nextafter(power, T(0)), std::nextafter(power, Limits::infinity())});
    }
    for (int i = -3000; i <= 3000; ++i) values.insert(values.end(), {T(i) / T(100), T(i) * T(1000.5)});
    return values;
}

template <class T, class Bits>
std::vector<T> randomValues(size_t count) {
    // The standard fixes this engine's sequence for a given seed, so a failing value turns up
    // again on the next run and on other platforms.
    std::mt19937_64 random(20270104);
    std::vector<T> values;
    // Random bits, not random numbers: they spread over all exponents and so also yield subnormals
    // and NaNs.
    for (size_t i = 0; i < count; ++i) values.push_back(std::bit_cast<T>(static_cast<Bits>(random())));
    return values;
}

template <class T>
void expectDesktopDigits(const std::vector<T>& values) {
    size_t differing = 0;
    for (const T value : values) {
        const std::string expected = desktopText(value);
        const std::string written = numberText(value);
        if (written == expected) continue;
        // Ten examples are enough to see a pattern; the count goes on, so the final check still
        // tells how widespread the difference is.
        if (++differing <= 10) ADD_FAILURE() << "wrote " << written << ", the desktop writes " << expected;
    }
    EXPECT_EQ(differing, 0u) << "of " << values.size();
}

TEST(NumberTextTest, FloatsAreWrittenWithTheDesktopsDigitsAndForm) {
    expectDesktopDigits(awkwardValues<float>());
    expectDesktopDigits(randomValues<float, uint32_t>(200000));
}

TEST(NumberTextTest, DoublesAreWrittenWithTheDesktopsDigitsAndForm) {
    expectDesktopDigits(awkwardValues<double>());
    expectDesktopDigits(randomValues<double, uint64_t>(100000));
}

TEST(NumberTextTest, FormsChosenByLength) {
    // The shorter form wins and plain digits win a tie: 0.001 and 1e-03 both take five characters,
    // so it stays plain, while 0.0001 takes six against five for 1e-04. An exponent has at least
    // two digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},     {0.001f, "0.001"},        {0.0001f, "1e-04"},    {1e10f, "1e+10"},
        {1e-45f, "1e-45"},   {123456789.0f, "123456792"}, {-0.0f, "-0"},     {3.4028235e38f, "3.4028235e+38"},
        {1.5e-7f, "1.5e-07"}, {-40.0f, "-40"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
    EXPECT_EQ(numberText(1e100), "1e+100");
    EXPECT_EQ(numberText(-5e-324), "-5e-324");
}

TEST(NumberTextTest, WrittenNumbersAppendToWhatIsThere) {
    std::string line = "x=";
    NumberText::append(2.5f, line);
    NumberText::append(-0.25, line);
    // append() neither clears the text nor adds a separator, so callers must put in their own.
    EXPECT_EQ(line, "x=2.5-0.25");
}

// Whether the desktop's std::from_chars takes the whole text, and the number it reads.
template <class T>
bool desktopReads(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also succeeds on a mere beginning: it reads 1 from "1,5" and stops at the comma.
    // Comparing the end turns that into a refusal.
    return error == std::errc() && end == text.data() + text.size();
}

template <class T>
void expectDesktopReading(const std::string& text) {
    T expected = T(7);
    T read = T(7);
    const bool desktop = desktopReads(text, expected);
    ASSERT_EQ(NumberText::read(text, read), desktop) << "'" << text << "'";
    if (!desktop) {
        // Compared with 7 and not with `expected`, which the desktop may have overwritten while
        // reading only the beginning of the text.
        EXPECT_EQ(read, T(7)) << "'" << text << "' changed the number it did not read";
    } else if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(read)) << text;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        // Bits tell -0 from 0, which compare equal as numbers. NaNs are handled above, since their
        // bits need not agree.
        EXPECT_EQ(std::bit_cast<Bits>(read), std::bit_cast<Bits>(expected)) << "'" << text << "'";
    }
}

TEST(NumberTextTest, TextsAreReadWholeAsTheDesktopReadsThem) {
    const std::string texts[] = {
        "0", "-0", "12.5", "-12.5", "2", "2.", ".5", "-.5", "007", "1e3", "1E3", "1e+3", "1e-3", "2.5e-07",
        "123456789", "3.4028235e38", "1.7976931348623157e308", "1e-40", "1e-310", "4.9e-324", "7e-46",
        "1e-50", "1e-400", "1e50", "1e400", "0e999999", "00000000000000000000000000000000001.5",
        "0.1000000000000000055511151231257827021181583404541015625", "inf", "-inf", "INF", "Infinity", "nan",
        "-nan", "NaN", "nan(123)", "nan(abc_1)",
        // Not numbers as a whole.
        "", "-", "+1", " 1", "1 ", "1,5", "1.5.2", "..5", ".", "-.", "e5", "1e", "1e+", "1e-", "1e5.5", "0x10",
        "0x1p3", "infin", "infinit", "nan(", "nan(1", "nan(a-b)", "1f", "12.5x", "--1", "1-", "١",
    };
    for (const std::string& text : texts) {
        // The type decides too: 1e50 is out of range for a float but an ordinary double.
        expectDesktopReading<float>(text);
        expectDesktopReading<double>(text);
    }
}

TEST(NumberTextTest, WrittenNumbersReadBackExactly) {
    for (const float value : randomValues<float, uint32_t>(100000)) {
        // The text of a NaN does not promise to bring back the same bits.
        if (std::isnan(value)) continue;
        float read = 0.0f;
        ASSERT_TRUE(NumberText::read(numberText(value), read)) << numberText(value);
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(value)) << numberText(value);
    }
}

} // namespace
} // namespace jp
