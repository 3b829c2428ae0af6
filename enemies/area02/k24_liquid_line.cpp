// Kind 24 of areas 2 and 6: the liquid line, the stage's lava or water
// surface. It is never hit and never leaves; its y is the surface that the
// area enemies rise from, the drawing fills below and that hurts the robot.
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr double surface_above_cell = 12;
constexpr int rows_under_surface = 3;     // the flyers and jumpers keep above map_height - 3 rows
constexpr double full_swell = 16;
constexpr double swell_step = 1.6;
constexpr double wave_step = 3.2;

void spawn_line(Enemy& e)
{
    // one surface per stage: a second line (a map's own beside a director's) gives way
    if (master_enemy_index >= 0) {
        e.state = enemy_free;
        return;
    }
    e.y -= surface_above_cell;
    e.work_d0 = e.y;
    e.state = enemy_live;
    e.frame = -1;
    e.collision_class = 0;
    master_enemy_index = e.slot;
    e.work_d1 = 0;
    e.work_d2 = 0;
    e.spawn_value = map_height - rows_under_surface;
    e.wipe_flag = 0;
    e.margin_x = -1;
    e.margin_y = -1;
}

void swell(Enemy& e)
{
    e.work_d1 = step_toward(e.work_d1, full_swell, swell_step);
    e.work_d2 += wave_step;
    while (e.work_d2 >= angle_steps) e.work_d2 -= angle_steps;
    while (e.work_d2 < 0) e.work_d2 += angle_steps;
    e.y = e.work_d0 + sin_table[truncated_angle(e.work_d2)] * e.work_d1;
}

}  // namespace

void update_enemy_k24_area2(Enemy& e)
{
    if (e.state == enemy_spawned) spawn_line(e);
    else if (e.state == enemy_live) swell(e);
}
