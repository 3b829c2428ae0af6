/*
 * Maps stage ids to an area and to a place within it, and derives the balance row, capped speeds
 * and respawn delays from the difficulty. Stages below 201 come four to an area; from 201 up every
 * stage counts as area 201 and is placed in groups of ten. A negative id stands for the current
 * stage_id.
 */
#include "core/balance_scaling.h"

#include <algorithm>

#include "core/balance.h"
#include "core/input.h"
#include "core/scene_state.h"

short area_of_stage(short id)
{
    if (id < 0)
        id = stage_id;
    if (id >= 201)
        return 201;
    // Example: stage 9 gives (9 - 1) / 4 + 1 = 3.
    return static_cast<short>((id - 1) / 4 + 1);
}

short stage_in_area(short id)
{
    if (id < 0)
        id = stage_id;
    if (id < 201) {
        short s = static_cast<short>(id % 4);
        return s == 0 ? 4 : s;
    }
    short s = static_cast<short>(id % 10);
    return s == 0 ? 10 : s;
}

int balance_level()
{
    if (scripted_input != 0)
        return 4;
    // a difficulty read from a damaged save would index past the table
    return std::clamp<int>(difficulty, 0, balance_levels - 1);
}

double scaled_speed(short speed_class, double speed)
{
    int i = speed_class > 2 ? 2 : speed_class;
    // a negative class would read before the speed factors; use class 0
    if (i < 0)
        i = 0;
    // Columns 3-5 of the balance row hold the factors for speed classes 0-2; example: factor 50
    // and speed 100 give 7.5, and any result above 16 is capped at 16.
    double scaled = balance_table[balance_level()][3 + i] * speed * 0.0015;
    return std::min(16.0, scaled);
}

short default_respawn_delay()
{
    int d = difficulty;
    switch (area_of_stage(-1)) {
    case 3:
        return static_cast<short>(550 - 50 * d);
    case 6:
        return static_cast<short>(440 - 40 * d);
    case 8:
        return static_cast<short>(330 - 30 * d);
    default:
        // Example: difficulty 2 outside areas 3, 6 and 8 gives 660 - 120 = 540.
        return static_cast<short>(660 - 60 * d);
    }
}
