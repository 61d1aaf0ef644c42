/*
 * Checks DateTime's text form, validity rules, arithmetic and ordering, and Clock's switch between
 * real and pinned time. The DateTime cases are tables of fixed values, while the clock is compared
 * with a separate reading of the system's local time. A pinned time is shared by the whole
 * process, so the tests that pin it must also release it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string>

#include "platform/base/Clock.h"

namespace jp {
namespace {

DateTime systemLocalTime() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A std::tm counts years from 1900 and months from 0. It may also report a leap second as 60,
    // which DateTime does not accept, so that is held at 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

class ClockTest : public ::testing::Test {
protected:
    // Runs even when a test fails halfway, so a pinned time cannot leak into the next one.
    void TearDown() override { Clock::setNowForTesting(std::nullopt); }
};

TEST(DateTimeTest, FormatsAndParsesBackToTheSecond) {
    // Covers leap days, both ends of the calendar and a time before 1970.
    const DateTime cases[] = {
        {2024, 3, 5, 7, 8, 9},      {2024, 2, 29, 23, 59, 59}, {2000, 2, 29, 0, 0, 0},
        {1, 1, 1, 0, 0, 0},         {9999, 12, 31, 23, 59, 59}, {1969, 12, 31, 12, 30, 0},
    };
    for (const DateTime& t : cases) {
        const std::string text = t.format();
        const std::optional<DateTime> back = DateTime::parse(text);
        // Stops here on failure, because the next lines dereference the result.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, t) << text;
        EXPECT_EQ(back->format(), text);
    }
    EXPECT_EQ((DateTime{2024, 3, 5, 7, 8, 9}.format()), "2024-03-05 07:08:09");
    EXPECT_EQ((DateTime{1, 1, 1, 0, 0, 0}.format()), "0001-01-01 00:00:00");
}

TEST(DateTimeTest, ParseRejectsAnythingButTheExactFormWithValidFields) {
    // The texts fail in turn by length, separators, characters that are not plain digits, and
    // fields out of range. 1900 has no 29 February, as a century year is a leap year only when
    // divisible by 400.
    const char* rejected[] = {
        "",
        "2024-03-05",
        "2024-03-05 07:08",
        "2024-03-05 07:08:09 ",
        " 2024-03-05 07:08:09",
        "2024-03-05T07:08:09",
        "2024/03/05 07:08:09",
        "2024-3-05 07:08:09",
        "2024-03-05 7:08:09",
        "+024-03-05 07:08:09",
        "2024-03-05 07:08:0a",
        "2024-03-05 07:08:-1",
        "２024-03-05 07:08:09",
        "0000-01-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-13-01 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-32 00:00:00",
        "2024-04-31 00:00:00",
        "2023-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2024-02-30 00:00:00",
        "2024-03-05 24:00:00",
        "2024-03-05 23:60:00",
        "2024-03-05 23:59:60",
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::parse(text).has_value()) << '"' << text << '"';
    // The explicit length keeps the NUL in the view, so the text has the right 19 characters and
    // fails only on its last one.
    EXPECT_FALSE(DateTime::parse(std::string_view("2024-03-05 07:08:0\0", 19)).has_value());
}

TEST(DateTimeTest, SecondsArithmeticCrossesDaysMonthsYearsAndLeapDays) {
    struct Case {
        DateTime from;
        int64_t seconds;
        DateTime to;
    };
    // Each row is read three ways: adding the seconds, measuring the distance, and measuring it
    // backwards. For example, 23:59:30 plus 45 seconds passes midnight after 30 and ends at
    // 00:00:15 of the new year.
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 9}, 5, {2024, 3, 5, 7, 8, 14}},
        {{2024, 3, 5, 23, 59, 59}, 1, {2024, 3, 6, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
        {{2100, 2, 28, 0, 0, 0}, 86400, {2100, 3, 1, 0, 0, 0}},
        {{2023, 12, 31, 23, 59, 30}, 45, {2024, 1, 1, 0, 0, 15}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{2024, 3, 1, 0, 0, 0}, -86400, {2024, 2, 29, 0, 0, 0}},
        {{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 59}},
        {{2024, 1, 1, 0, 0, 0}, 366 * 86400, {2025, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.addSeconds(c.seconds), c.to) << c.from.format() << " + " << c.seconds;
        EXPECT_EQ(c.from.secondsUntil(c.to), c.seconds) << c.from.format();
        EXPECT_EQ(c.to.secondsUntil(c.from), -c.seconds) << c.from.format();
    }
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheCalendar) {
    const DateTime first{1, 1, 1, 0, 0, 0};
    const DateTime last{9999, 12, 31, 23, 59, 59};
    const DateTime middle{2024, 6, 1, 0, 0, 0};
    // The largest and smallest counts must stop at the calendar's ends rather than overflow on the
    // way.
    EXPECT_EQ(middle.addSeconds(std::numeric_limits<int64_t>::max()), last);
    EXPECT_EQ(middle.addSeconds(std::numeric_limits<int64_t>::min()), first);
    EXPECT_EQ(last.addSeconds(1), last);
    EXPECT_EQ(first.addSeconds(-1), first);
    EXPECT_EQ(first.addSeconds(first.secondsUntil(last)), last);
}

TEST(DateTimeTest, OrderIsChronological) {
    // From the third entry on, a larger unit goes up while a smaller one falls back or stays at
    // its lowest, so comparing fields in the wrong order would show.
    const DateTime ordered[] = {
        {2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 1},
        {2024, 1, 1, 0, 1, 0},      {2024, 1, 1, 1, 0, 0}, {2024, 1, 2, 0, 0, 0},
        {2024, 2, 1, 0, 0, 0},
    };
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << ordered[i].format();
        EXPECT_GT(ordered[i].secondsUntil(ordered[i + 1]), 0) << ordered[i].format();
    }
    EXPECT_EQ((DateTime{2024, 1, 1, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
}

TEST_F(ClockTest, NowIsTheLocalTimeUnlessPinned) {
    // Reading the system time on both sides lets the second change during the test without failing
    // it.
    const DateTime before = systemLocalTime();
    const DateTime now = Clock::now();
    const DateTime after = systemLocalTime();
    EXPECT_TRUE(now.isValid());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);

    const DateTime pinned{2030, 1, 2, 3, 4, 5};
    Clock::setNowForTesting(pinned);
    EXPECT_EQ(Clock::now(), pinned);
    Clock::setNowForTesting(std::nullopt);
    EXPECT_LE(before, Clock::now());
}

TEST(DateTimeDeathTest, AnOutOfRangeValueIsAProgrammerError) {
    // Building an impossible date is allowed; it is formatting it or pinning the clock to it that
    // ends the process. EXPECT_DEATH runs each statement in a child process, so the clock here
    // stays unpinned.
    const DateTime bad{2024, 2, 30, 0, 0, 0};
    EXPECT_FALSE(bad.isValid());
    EXPECT_DEATH(bad.format(), "DateTime out of range");
    EXPECT_DEATH(Clock::setNowForTesting(bad), "pinned clock time out of range");
}

} // namespace
} // namespace jp
