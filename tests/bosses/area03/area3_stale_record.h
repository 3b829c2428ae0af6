// A record in a reused slot holds whatever its last owner left until its
// first update sets it up: these fill the fields a start writes with values
// no start writes, so a start that forgets one shows it. Fields a start
// reads (position, spawn angle and value, role frame, offsets) are left.
#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"

inline void fill_stale_fields(Enemy& e)
{
    for (short& x : e.hit_x) x = 3;
    for (short& y : e.hit_y) y = -5;
    e.airborne = 0;
    e.leave_off_screen = 1;
    e.facing = 99;
    e.counter = 77;
    e.phase = 9;
    e.work_i0 = 11;
    e.work_i2 = 13;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 2.5;
    e.work_d4 = 3.5;
    e.blend_mode = 1;
    e.blend_value = 99;
}

inline void fill_stale_fields(EnemyPart& p)
{
    for (short& x : p.hit_x) x = 3;
    for (short& y : p.hit_y) y = -5;
    p.counter = 77;
    p.countdown = 55;
    p.work_i[0] = p.work_i[1] = 11;
    p.work_d[0] = p.work_d[1] = p.work_d[2] = p.work_d[3] = 2.5;
    p.back_brightness = 7;
    p.collision_class = 1;
    p.damage_mode = 3;
}
