// Kind 27 of areas 4 and 5: a heavy escort flyer with a beam gun, which may
// wait parked on the ground until the view reaches it; spawn flags of 2 and
// above make the record the area's decorative set piece instead.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr short first_set_piece_flags = 2;
constexpr int map_count_limit = 2;
constexpr int escort_hp = 1100;
constexpr double take_off_speed = 2.4;
constexpr double take_off_braking = 0.09000000357627869;   // single-precision 0.09
constexpr short parked = -2, taking_off = -1, flying = 0;
constexpr short straight_up = 768;
constexpr double parked_lift = 8;
constexpr double view_inset = 32;
constexpr double view_width = 448, view_height = 224;
constexpr double bounce_slowdown = 0.25;
constexpr double firing_slowdown = 1.0 / 16;
constexpr double speed_steps = 32;
constexpr double tilt_step = 1.6;
constexpr double tilt_bias = 32;
constexpr int own = 27, jet = 14;
constexpr int beam_gun_position = 4;     // in list 2

const AreaPartSpec escort_parts[] = {
    {1, 0, 0, jet, 9, -18, 128, 0, 0, -40},
    {2, 0, 0, own, 0, 0, 0, 0, 0, 0},
    {2, 1, 1, own, 0, 15, 0, 2, 0, 1},
    {2, 3, 3, own, 0, 19, 0, 2, 1, 2},
    {2, 2, 2, jet, -2, 9, 0, 2, 3, -10040},
    {2, 4, 4, own, 0, -22, 0, 0, 0, 4},
};

void start_escort(Enemy& e)
{
    if (refuse_over_map_count(e, map_count_limit)) return;
    if (update_enemy_appearance(e, 1, 1, 4.5) == 1) return;
    e.rough_radius = 64;
    e.margin_x = 96;
    e.margin_y = 96;
    e.state = enemy_live;
    e.hp = escort_hp;
    e.hp_max = escort_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 23;
    e.hit_x[0] = 8;
    e.hit_y[0] = -17;
    e.box_half_width = 16;
    e.box_top = 31;
    e.box_bottom = 35;
    face_enemy_toward_player(e);
    for (const AreaPartSpec& s : escort_parts) add_area_part(e, s);
    e.work_d4 = take_off_speed;
    e.heading = e.facing == 0 ? 512 : 0;
    e.spawn_value = 0;
    // order matters: replays draw x first
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    e.airborne = 0;
    e.work_d2 = (e.slot % 5 - 2) * 0.3 + 2.4;
    e.work_d3 = 0;
    int column = e.cell_column, row = e.cell_row + 1;
    if (is_tile_inside_map(column, row) && tile_collision[row][column] != 0) {
        e.phase = parked;
        e.y = e.y - e.box_bottom + parked_lift;
    } else {
        e.airborne = 1;
    }
}

bool is_outside_inset_view(const Enemy& e)
{
    return e.x < view_inset - scroll_x || e.x > view_width - scroll_x - view_inset || e.y < view_inset - scroll_y ||
           e.y > view_height - scroll_y - view_inset;
}

void tilt(Enemy& e)
{
    double h = 512 - e.heading;
    while (h > 512) h -= 1024;
    while (h < -512) h += 1024;
    double t = (std::fabs(h) - 256) * (e.work_d4 / e.work_d2) * 0.25 + (e.facing == 0 ? -tilt_bias : tilt_bias);
    e.work_d3 = turn_toward_angle(reduce_angle_double(t), e.work_d3, tilt_step);
    if (e.facing != 0 && e.facing != 255) e.work_d3 = 0;
    e.angle = static_cast<short>(std::trunc(e.work_d3));
}

void run_escort(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.75) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    EnemyPart* gun = listed_part(e, 2, beam_gun_position);
    short gun_phase = gun ? gun->phase : 0;
    if (gun_phase != 0) e.leave_off_screen = 0;
    if (e.phase == parked) {
        if (e.leave_off_screen == 0 && e.hp >= e.hp_max && is_outside_inset_view(e)) return;
        e.phase = taking_off;
        e.heading = straight_up;
        e.work_d4 = take_off_speed;
        e.airborne = 1;
    }
    if (e.phase == taking_off) {
        e.box_half_width = 15;
        e.box_top = 31;
        e.box_bottom = 31;
        e.work_d4 = step_toward(e.work_d4, 0.0, take_off_braking);
        if (e.work_d4 == 0) {
            e.state_timer = 0;
            e.phase = flying;
        }
    }
    set_flyer_velocity(e);
    turn_facing_toward_player(e, gun_phase == 0 ? 1 : 0, 0, 1);
    double wanted;
    if (e.phase < 1) {
        ChaseStep step = {4.8, e.work_d0 + 160, e.work_d1 + 112, e.work_d2, true, -256};
        wanted = chase_step(e, step);
    } else {
        --e.phase;
        wanted = e.work_d2 * bounce_slowdown;
    }
    if (gun_phase > 0) wanted *= firing_slowdown;
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / speed_steps);
    tilt(e);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    bounce_flyer(e, result, turned);
}

}  // namespace

void update_enemy_k27_area4(Enemy& e)
{
    if (e.frame >= first_set_piece_flags) {
        update_enemy_k27_area1(e);
        return;
    }
    switch (e.state) {
    case enemy_spawned: start_escort(e); break;
    case enemy_live: run_escort(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
