/*
 * Checks times and time spans by formatting them, under a fixed time zone where local parts
 * matter, and checks what values that do not fit give instead.
 */
#include "core/x_time.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kest {
namespace {

TEST(XTime, PartsAreLocalTime) {
    const test::ScopedEnvironment zone("TZ", "PST8PDT,M3.2.0,M11.1.0");
    // The packed DOS date 0x2821 holds 20 years after 1980, month 1 and day 1; 0x6000 holds hour
    // 12 in its top five bits.
    const XTime noon(uint16_t{0x2821}, uint16_t{0x6000});
    EXPECT_STREQ(noon.Format("%F %T"), "2000-01-01 12:00:00");
    EXPECT_STREQ(noon.FormatGmt("%T"), "20:00:00");
    EXPECT_STREQ(XTime(2000, 7, 1, 12, 0, 0).FormatGmt("%T"), "19:00:00");
    EXPECT_EQ(XTime(2000, 1, 1, 12, 0, 0, -1, true).GetTime(), noon.GetTime() + 8 * 3600);

    CalendarTime parts;
    ASSERT_TRUE(noon.GetAsSystemTime(parts));
    EXPECT_EQ(XTime(parts), noon);
    EXPECT_EQ(XTime(FileTimeFromUnix(noon.GetTime())), noon);
}

TEST(XTime, WhatDoesNotFitGivesNothing) {
    EXPECT_EQ(XTime(CalendarTime{1899}).GetTime(), 0);
    // The year 2040 lies past the largest signed 32-bit count of seconds.
    EXPECT_EQ(XTime(2040, 1, 1, 0, 0, 0).GetTime(), -1);
    EXPECT_STREQ(XTime(-1).Format("%F"), "");
    EXPECT_STREQ(XTime(0).FormatGmt(std::string(128, 'x').c_str()), "");
}

TEST(XTimeSpan, FormatsItsParts) {
    // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4.
    EXPECT_STREQ(XTimeSpan(93784).Format("%D days %H:%M:%S"), "1 days 02:03:04");
    // Minutes and seconds both carry the sign; an unknown directive loses its percent sign.
    EXPECT_STREQ(XTimeSpan(-61).Format("%M %S %% %x%"), "-1 -1 % x");
}

}  // namespace
}  // namespace kest
