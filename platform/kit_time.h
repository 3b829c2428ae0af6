// The kit's clocks: the millisecond counter that paces frames and the local
// date and time.
#pragma once

#include <cstddef>
#include <cstdint>

int time_get_milliseconds();

struct DateTime {
    int year;
    int month;   // 1-12
    int day;     // 1-31
    int hour;
    int minute;
    int second;
};
int time_get_date_time(DateTime* out);           // local time; 0 ok
// Windows FILETIME (100 ns ticks since 1601, UTC) to local date and time.
int time_file_time_to_local(int64_t file_time, DateTime* out);
