#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jp {

// A local wall-clock date and time to the second, as the player's clock shows it, in
// years 1 to 9999 of the Gregorian calendar. No time zone is kept, and the arithmetic is
// on the wall clock (every day has 86400 seconds): a daylight-saving shift moves "now",
// never a time the game stored. The fields are public for reading and for literals in
// code; a value from outside (a file, the store) comes through parse().
struct DateTime {
    int year = 1970;  // 1..9999
    int month = 1;    // 1..12
    int day = 1;      // 1..the days of that month
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59; a leap second reads as 59

    // Chronological order (the fields compare from the year down to the second).
    auto operator<=>(const DateTime&) const = default;

    // True when every field is inside the ranges above.
    bool isValid() const;
    // This time moved by `seconds` (negative goes back), held at 0001-01-01 00:00:00 and
    // 9999-12-31 23:59:59 when it would leave the calendar. Asserts a valid value.
    DateTime addSeconds(int64_t seconds) const;
    // Seconds from this time to `other`: positive when `other` is later. Asserts valid values.
    int64_t secondsUntil(const DateTime& other) const;
    // "YYYY-MM-DD HH:MM:SS", the one text form the game writes. Asserts a valid value.
    std::string format() const;
    // Exactly the form format() writes, with every field in range (the day checked against
    // its month, leap years included); anything else is nullopt, never a guessed date.
    static std::optional<DateTime> parse(std::string_view text);
};

// The player's local date and time. Timed offers depend on it, so tests pin it.
class Clock {
public:
    // The local time now, or the pinned time while one is set.
    static DateTime now();
    // Pins now() to `fixed` until it is called again; nullopt returns to the system clock.
    // Asserts a valid value.
    static void setNowForTesting(std::optional<DateTime> fixed);
};

} // namespace jp
