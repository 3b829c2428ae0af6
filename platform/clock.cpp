// The millisecond clock, local dates and sleeping. With the virtual clock
// on (headless runs), time only moves when the game asks for it, so frame
// pacing costs nothing and a run is the same every time.
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_time.h"
#include "platform/testing/test_hooks.h"

namespace {

std::atomic<int64_t> fixed_date_seconds{0};

const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();

std::atomic<bool> virtual_clock_on{false};
std::atomic<int64_t> virtual_now{0};

int fill_date_time(time_t seconds, DateTime* out)
{
    struct tm local;
    if (!localtime_r(&seconds, &local)) return -1;
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
    return 0;
}

}  // namespace

void test_use_virtual_clock(int enabled)
{
    // turning it on again keeps its time, so set-up helpers may call this freely
    bool was_on = virtual_clock_on.exchange(enabled != 0);
    if (enabled && !was_on) virtual_now.store(0);
}

bool test_virtual_clock_on() { return virtual_clock_on.load(); }

void test_clock_advance(int ms)
{
    if (virtual_clock_on.load() && ms > 0) virtual_now.fetch_add(ms);
}

int time_get_milliseconds()
{
    if (virtual_clock_on.load()) return static_cast<int>(virtual_now.fetch_add(1));
    auto elapsed = std::chrono::steady_clock::now() - program_start;
    // wraps after 24 days like the tick counter the game was written for; callers subtract
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void sys_sleep_ms(int ms)
{
    if (virtual_clock_on.load()) {
        test_clock_advance(ms);
        return;
    }
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else std::this_thread::yield();
}

void test_fix_date_time(int64_t unix_seconds) { fixed_date_seconds.store(unix_seconds); }

int time_get_date_time(DateTime* out)
{
    if (!out) return -1;
    int64_t fixed = fixed_date_seconds.load();
    return fill_date_time(fixed != 0 ? static_cast<time_t>(fixed) : std::time(nullptr), out);
}

int time_file_time_to_local(int64_t file_time, DateTime* out)
{
    if (!out || file_time < 0) return -1;
    constexpr int64_t seconds_1601_to_1970 = 11644473600LL;
    return fill_date_time(static_cast<time_t>(file_time / 10000000LL - seconds_1601_to_1970), out);
}
