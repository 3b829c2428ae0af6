/*
 * Tests the kit's clock functions: a virtual millisecond clock that tests can switch on, step and
 * reset; the conversion of 100 ns file times to local calendar dates; and the current date. Two
 * scope guards restore process-wide state when they are destroyed. One covers the virtual clock
 * switch. The other covers the TZ variable, which tzset must reread after every change so that
 * local-time conversions see the new value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_time.h"
#include "platform/testing/test_hooks.h"

namespace {

// Leaves the virtual clock as the test found it, since other tests share the process.
struct VirtualClockScope {
    // Read when the guard is constructed, before the test switches anything.
    bool was_on = test_virtual_clock_on();
    ~VirtualClockScope() { test_use_virtual_clock(was_on ? 1 : 0); }
};

// Runs a test body in a fixed time zone and restores the caller's.
struct TimeZoneScope {
    std::string saved;
    // Keeps an unset TZ apart from an empty one, so the destructor unsets it instead of setting it
    // to "".
    bool had;
    explicit TimeZoneScope(const char* zone)
    {
        const char* tz = std::getenv("TZ");
        had = tz != nullptr;
        if (tz) saved = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (had) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
};

}  // namespace

TEST(Clock, VirtualClockMovesOnlyWhenAsked)
{
    VirtualClockScope scope;
    // Only a switch from off resets the clock to 0; switching on while already on keeps its time,
    // as checked further down.
    test_use_virtual_clock(0);
    test_use_virtual_clock(1);
    EXPECT_TRUE(test_virtual_clock_on());
    EXPECT_EQ(time_get_milliseconds(), 0) << "switching it on starts from 0";
    EXPECT_EQ(time_get_milliseconds(), 1) << "1 ms per call";
    sys_sleep_ms(100);
    // Trace: the reads returning 0 and 1 leave the clock at 2, and the 100 ms sleep moves it to
    // 102 without waiting. That read leaves 103, so the advance by 16 gives 119.
    EXPECT_EQ(time_get_milliseconds(), 102) << "a sleep advances without sleeping";
    test_clock_advance(16);
    EXPECT_EQ(time_get_milliseconds(), 119);
    sys_sleep_ms(-5);
    test_clock_advance(0);
    EXPECT_EQ(time_get_milliseconds(), 120) << "nothing goes backwards";
    test_use_virtual_clock(1);
    EXPECT_EQ(time_get_milliseconds(), 121) << "switching it on again keeps its time";
    test_use_virtual_clock(0);
    EXPECT_FALSE(test_virtual_clock_on());
    int a = time_get_milliseconds();
    EXPECT_GE(time_get_milliseconds(), a) << "the real clock never runs backwards";
}

TEST(Clock, FileTimesBecomeLocalDates)
{
    TimeZoneScope zone("UTC0");
    constexpr int64_t ticks_per_second = 10000000LL;
    // The 1601-to-1970 gap in seconds, scaled to ticks; file time 0 is therefore 1601-01-01.
    constexpr int64_t unix_epoch = 11644473600LL * ticks_per_second;
    struct Case {
        int64_t file_time;
        DateTime date;
    } cases[] = {
        {unix_epoch, {1970, 1, 1, 0, 0, 0}},
        {unix_epoch + 951782400LL * ticks_per_second + 1, {2000, 2, 29, 0, 0, 0}},
        {unix_epoch + 1781222461LL * ticks_per_second, {2026, 6, 12, 0, 1, 1}},
        {0, {1601, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DateTime d{};
        ASSERT_EQ(time_file_time_to_local(c.file_time, &d), 0) << c.file_time;
        EXPECT_EQ(d.year, c.date.year);
        EXPECT_EQ(d.month, c.date.month);
        EXPECT_EQ(d.day, c.date.day);
        EXPECT_EQ(d.hour, c.date.hour);
        EXPECT_EQ(d.minute, c.date.minute);
        EXPECT_EQ(d.second, c.date.second);
    }
    DateTime d{};
    EXPECT_EQ(time_file_time_to_local(-1, &d), -1);
    EXPECT_EQ(time_file_time_to_local(unix_epoch, nullptr), -1);

    // Declared after zone, so it is destroyed first and the zones unwind back to the caller's TZ.
    TimeZoneScope tokyo("JST-9");
    ASSERT_EQ(time_file_time_to_local(unix_epoch, &d), 0);
    EXPECT_EQ(d.hour, 9) << "local, not UTC";
}

TEST(Clock, DateTimeIsToday)
{
    DateTime d{};
    ASSERT_EQ(time_get_date_time(&d), 0);
    // Only the year is compared exactly, since finer fields may change between the two reads.
    time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    EXPECT_EQ(d.year, local.tm_year + 1900);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_EQ(time_get_date_time(nullptr), -1);
}
