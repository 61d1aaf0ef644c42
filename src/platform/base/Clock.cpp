#include "platform/base/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/base/Assert.h"
#include "platform/base/Log.h"

namespace jp {

namespace {

constexpr int64_t secondsPerDay = 86400;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, counted in 400-year eras
// (146097 days each) of years that start on 1 March, so the leap day ends each year.
int64_t daysFromCivil(int year, int month, int day) {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil.
void civilFromDays(int64_t days, DateTime& out) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

int64_t toSeconds(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * secondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime fromSeconds(int64_t seconds) {
    // Floor division, so that times before 1970 keep a time of day in 0..86399.
    int64_t days = seconds / secondsPerDay;
    int64_t timeOfDay = seconds % secondsPerDay;
    if (timeOfDay < 0) {
        timeOfDay += secondsPerDay;
        --days;
    }
    DateTime t;
    civilFromDays(days, t);
    t.hour = static_cast<int>(timeOfDay / 3600);
    t.minute = static_cast<int>(timeOfDay / 60 % 60);
    t.second = static_cast<int>(timeOfDay % 60);
    return t;
}

constexpr DateTime earliest{1, 1, 1, 0, 0, 0};
constexpr DateTime latest{9999, 12, 31, 23, 59, 59};

// Reads `count` ASCII digits at `at`; false on anything else (locale digits, signs, spaces).
bool readDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

std::optional<DateTime> pinnedNow;

} // namespace

bool DateTime::isValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::addSeconds(int64_t seconds) const {
    JP_ASSERT(isValid(), "DateTime out of range: build it from Clock::now() or DateTime::parse()");
    const int64_t from = toSeconds(*this);
    const int64_t low = toSeconds(earliest);
    const int64_t high = toSeconds(latest);
    // Compared before adding, so that even a huge offset cannot overflow.
    if (seconds > high - from) return latest;
    if (seconds < low - from) return earliest;
    return fromSeconds(from + seconds);
}

int64_t DateTime::secondsUntil(const DateTime& other) const {
    JP_ASSERT(isValid() && other.isValid(), "DateTime out of range: build it from Clock::now() or DateTime::parse()");
    return toSeconds(other) - toSeconds(*this);
}

std::string DateTime::format() const {
    JP_ASSERT(isValid(), "DateTime out of range: build it from Clock::now() or DateTime::parse()");
    // Room for any int fields, so the compiler can see nothing is ever cut short; valid
    // dates always take exactly 19 characters.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": fixed widths, so every position is either a digit or one
    // exact separator.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DateTime t;
    if (!readDigits(text, 0, 4, t.year) || !readDigits(text, 5, 2, t.month) || !readDigits(text, 8, 2, t.day) ||
        !readDigits(text, 11, 2, t.hour) || !readDigits(text, 14, 2, t.minute) || !readDigits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (!t.isValid()) return std::nullopt;
    return t;
}

DateTime Clock::now() {
    if (pinnedNow) return *pinnedNow;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || localtime_r(&seconds, &local) == nullptr) {
        Log::error("clock: the system gives no local time; using 1970-01-01 00:00:00");
        return DateTime{};
    }
    DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec};
    if (t.year < earliest.year) return earliest;
    if (t.year > latest.year) return latest;
    return t;
}

void Clock::setNowForTesting(std::optional<DateTime> fixed) {
    JP_ASSERT(!fixed || fixed->isValid(), "pinned clock time out of range");
    pinnedNow = fixed;
}

} // namespace jp
