// Thousands separators and the two time forms.
#include <gtest/gtest.h>

#include "frame/formatting.h"

namespace {

// Pairs an input with its exact expected text; the rows sit on both sides of each new comma and
// end at the largest int32_t.
struct NumberCase {
    int32_t value;
    const char* text;
};

TEST(FormatThousands, GroupsOfThreeFromTheRight) {
    const NumberCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(formatThousands(c.value), c.text) << c.value;
}

struct TimeCase {
    int32_t seconds;
    int withHours;
    const char* text;
};

// Without hours the minutes run on past 59: 3725 seconds are 62*60+5, so "62:05". With hours the
// same value splits into 1, 2 and 5, each padded to two digits, giving "01:02:05". Two digits are
// a minimum for the hours, so 360000 seconds give "100:00:00".
TEST(FormatTime, ShortAndLongForms) {
    const TimeCase cases[] = {
        {0, 0, "0:00"},
        {9, 0, "0:09"},
        {59, 0, "0:59"},
        {60, 0, "1:00"},
        {65, 0, "1:05"},
        {605, 0, "10:05"},
        {3725, 0, "62:05"},
        {0, 1, "00:00:00"},
        {65, 1, "00:01:05"},
        {3599, 1, "00:59:59"},
        {3600, 1, "01:00:00"},
        {3725, 1, "01:02:05"},
        {360000, 1, "100:00:00"},
        // Any value other than 0 asks for the long form.
        {3725, 2, "01:02:05"},
        {65, -1, "00:01:05"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(formatTime(c.seconds, c.withHours), c.text) << c.seconds << " / " << c.withHours;
    }
}

}  // namespace
