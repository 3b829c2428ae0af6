// Kind 22 of areas 1, 2 and 5: an armed flyer that waits landed where it
// was placed until the view reaches it or it is shot, then cruises near the
// robot, holding still now and then, and slows while its guns fire.
#include <cmath>
#include <iterator>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/parked_flyer.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int map_placed_limit = 2;
constexpr short bounce_frames = 64;
constexpr double heading_step = 4.8;
constexpr double edge_turn_step = 32;
constexpr double near_point = 32;
constexpr double near_speed = 0.8;
constexpr int hold_every = 192;
constexpr int hold_frames = 48;
constexpr int crushed = 1024;
constexpr double tilt_step = 1.6;
constexpr int gun_list_1 = 1, gun_list_2 = 4;   // the two guns' positions

const AreaPartSpec flyer_parts[] = {
    {1, 0, 0, 14, 9, -18, 128, 0, 0, -40},
    {1, 1, 1, 22, -1, -22, 0, 0, 0, 4},
    {2, 0, 0, 22, 0, 0, 0, 0, 0, 0},
    {2, 1, 1, 22, 0, 15, 0, 2, 0, 1},
    {2, 3, 3, 22, 0, 19, 0, 2, 1, 2},
    {2, 2, 2, 14, -2, 9, 0, 2, 3, -10040},
    {2, 4, 1, 22, 0, -22, 0, 0, 0, 5},
};

// solid means a collision word above 0: a negative word is a tile the
// ground searches step over, so the flyer does not land on it
constexpr ParkedFlyer flyer = {
    1400, flyer_parts, std::size(flyer_parts), ParkedGround::solid, 3.0, {20, 0, -16}, 3.2, 3.2, 0.4,
};

bool is_gun_firing(const Enemy& e)
{
    EnemyPart* a = listed_part(e, 0, gun_list_1);
    EnemyPart* b = listed_part(e, 2, gun_list_2);
    return (a && a->phase > 0) || (b && b->phase > 0);
}

void spawn_flyer(Enemy& e)
{
    if (!start_parked_flyer(e, flyer)) return;
    e.draw_variant = 1;
    if (area_of_stage(-1) == 2) e.liquid_damage = 1;
}

// The wanted speed of the cruise toward the chase point.
double steer(Enemy& e, double cruise)
{
    double px = e.x, py = e.y;
    clamp_chase_point(32, e.box_top, e.box_bottom, &px, &py, e.work_d0 + 160, e.work_d1 + 112);
    if (e.spawn_value > 0) {
        --e.spawn_value;
        px = e.x;
    }
    if (e.leave_off_screen) py = -256;
    short aim = angle_to_point(e.x, e.y, px, py);
    double wanted;
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(aim, e.heading, edge_turn_step);
        wanted = 0;
    } else {
        e.heading = turn_toward_angle(aim, e.heading, heading_step);
        wanted = turn_falloff_speed(aim, e.heading, cruise);
    }
    if (e.spawn_value > 0) wanted *= 0.0625;
    double dx = px - e.x, dy = py - e.y;
    if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
    if (e.state_timer % hold_every == 0) e.spawn_value = hold_frames;
    return wanted;
}

void tilt(Enemy& e, double cruise)
{
    double t = 512 - e.heading;
    while (t > 512) t -= 1024;
    while (t < -512) t += 1024;
    t = std::fabs(t);
    double target = (t - 256) * (e.work_d4 / cruise) * 0.25 + (e.facing == 0 ? -32 : 32);
    e.work_d3 = turn_toward_angle(reduce_angle_double(target), e.work_d3, tilt_step);
    if (e.facing != 0 && e.facing != 255) e.work_d3 = 0;
    e.angle = static_cast<short>(std::trunc(e.work_d3));
}

void fly(Enemy& e)
{
    double cruise = e.work_d2;
    set_flight_velocity(e);
    bool firing = is_gun_firing(e);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    double wanted;
    if (e.phase > 0) {
        --e.phase;
        wanted = cruise * 0.25;
    } else {
        wanted = steer(e, cruise);
    }
    if (firing) wanted *= 0.25;
    e.work_d4 = step_toward(e.work_d4, wanted, cruise / 32);
    tilt(e, cruise);

    int result = fly_flyer(e, 0);
    if (result < 0) return;
    if (result == crushed) e.state = enemy_dying;
    // kept on purpose: a crush also turns the heading to 1024, which every
    // reader reduces before its lookup
    e.heading = result;
    e.heading_copy = static_cast<short>(result);
    e.phase = bounce_frames;
    e.work_d4 *= 0.5;
}

void run_flyer(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.75) == 1) return;
    set_leave_by_map_count(e, map_placed_limit);
    if (hold_parked_or_take_off(e, e.hp == e.hp_max, flyer.take_off_speed)) return;
    fly(e);
}

}  // namespace

void update_enemy_k22_area1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_flyer(e); break;
    case enemy_live: run_flyer(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
