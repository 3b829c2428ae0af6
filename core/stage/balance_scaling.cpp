/*
 * Turns stage ids into an area and a place within it, and scales enemy speeds, intervals and
 * delays. The scaling uses the balance_table row of the current level, the area, how many robots
 * remain and, at level 3, the area again. Each call reads the global stage_id, difficulty and
 * scripted_input, so results follow whatever stage and settings are current.
 */
#include "core/stage/balance_scaling.h"

#include <algorithm>

#include "core/settings/balance.h"
#include "core/settings/input.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "core/geometry/terrain.h"
#include "core/world/player_state.h"

short area_of_stage(short id)
{
    if (id < 0)
        id = stage_id;
    if (id >= 201)
        return 201;
    // Four stages make an area, so id 10 gives 9 / 4 + 1 = 3.
    return static_cast<short>((id - 1) / 4 + 1);
}

short stage_in_area(short id)
{
    if (id < 0)
        id = stage_id;
    if (id < 201) {
        short s = static_cast<short>(id % 4);
        // A remainder of 0 is the fourth stage, so id 8 gives 4.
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
    // Columns 3-5 of the row are the speed factors. A factor of 1000 at speed 10 gives 15, and
    // anything above 16 is capped.
    double scaled = balance_table[balance_level()][3 + i] * speed * 0.0015;
    return std::min(16.0, scaled);
}

short default_respawn_delay()
{
    int d = difficulty;
    // At difficulty 2, area 3 waits 550 - 100 = 450 frames and the default areas wait 660 - 120 =
    // 540.
    switch (area_of_stage(-1)) {
    case 3:
        return static_cast<short>(550 - 50 * d);
    case 6:
        return static_cast<short>(440 - 40 * d);
    case 8:
        return static_cast<short>(330 - 30 * d);
    default:
        return static_cast<short>(660 - 60 * d);
    }
}

namespace {

// Index 0-2 into a factor group; anything else would read past the row.
int factor_index(int index) { return index < 0 ? 0 : index > 2 ? 2 : index; }

int scale_by_robots_and_insane(int v, int level)
{
    // One robot or none left scales by 8/6, so 60 becomes 80; two robots left scales by 7/6, so 60
    // becomes 70.
    if (run.robots_remaining <= 1) v = v * 8 / 6;
    else if (run.robots_remaining == 2) v = v * 7 / 6;
    if (level == 3) {
        int area = area_of_stage(-1);
        v = area < 8 ? v * 105 / 100 : v * 9 / 10;
    }
    return v;
}

}  // namespace

int scaled_interval(int base, short index)
{
    if (base == 0) return 0;
    int level = balance_level();
    int area = area_of_stage(-1);
    // Outside scripted play, tutorial stages and areas 5 onward take the second factor in place of
    // the first.
    if (scripted_input == 0 && (stage_id >= 201 || area >= 5) && index == 0) index = 1;
    int v = base * balance_table[level][factor_index(index)] / 1000;
    if (stage_id < 201 && area >= 1 && area <= 5) {
        static const int easy[5] = {20, 18, 16, 14, 12};
        static const int hard[5] = {15, 14, 13, 12, 11};
        // Areas 1-5 stretch the interval. At difficulty 0 or 1, area 1 doubles it (x20/10); harder
        // levels use the smaller multipliers, such as x15/10 in area 1.
        v = v * (difficulty <= 1 ? easy[area - 1] : hard[area - 1]) / 10;
    }
    v = scale_by_robots_and_insane(v, level);
    return v < 4 ? 4 : v;
}

double unscale_by_balance(double value)
{
    if (value == 0.0) return 0.0;
    int k = balance_table[balance_level()][2];
    // a balance file with a zero factor would divide by zero; leave the value unscaled
    if (k == 0) return value;
    return value * 1000 / k;
}

int scaled_first_delay(const Enemy& enemy, int delay, short index, short n)
{
    int level = balance_level();
    int r = balance_table[level][6 + factor_index(index)];
    int area = area_of_stage(-1);
    bool flagged = is_tile_inside_map(enemy.cell_column, enemy.cell_row) &&
                   map_spawn_param[enemy.cell_row][enemy.cell_column] >= 1000;
    bool first_stage = stage_id < 201 && area >= 1 && area <= 6 && stage_in_area(-1) == 1;
    // Flagged cells, and outside an area's first stage every n-th slot, lose only half of r. With
    // r 40, a delay of 100 becomes 80 instead of 60.
    if (flagged || (!first_stage && n > 0 && enemy.slot % n == 0)) return delay * (100 - r / 2) / 100;
    int v = delay * (100 - r) / 100;
    // Area 2 multiplies by 14/10 and area 5 by 11/10.
    if (stage_id < 201 && area >= 1 && area <= 5) v = v * (16 - area) / 10;
    return scale_by_robots_and_insane(v, level);
}
