// The extra boss's body (enemy kind 32 of the extra area's second stage): a
// flying machine that cannot be hurt itself. It comes in from beyond the
// map's right edge, drifts a little, then keeps level with the robot at a
// distance while its six parts take turns; its core carries its life, and
// its fall makes ULTRA available in a live, recorded run.
#include <cmath>

#include "bosses/area08/extra_boss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"

namespace {

constexpr double rough_radius = 80;
struct Circle {
    short radius, x, y;
};
constexpr Circle body_circles[] = {{8, -46, -24}, {11, -21, -30}, {10, 2, -36}, {12, 29, -30},
                                   {13, 48, 0},   {11, 41, 26},   {11, 20, 39}};
constexpr short box_half_width = 60, box_top = 40, box_bottom = 40;

struct PartRow {
    signed char list, index, kind, frame;
    short ox, oy;
};
// order matters: recorded runs take their part slots in this order
constexpr PartRow part_rows[] = {
    {1, x8_core_index, 32, 0, -7, 8},
    {1, x8_drop_gun_index, 32, x8_drop_gun_frame, -34, -4},
    {2, x8_spread_gun_index, 31, 0, -12, -10},
    {2, x8_mine_launcher_index, 31, x8_mine_launcher_frame, 3, -33},
    {2, x8_beam_cannon_index, 32, x8_beam_cannon_frame, 16, 0},
    {2, x8_releaser_index, 32, x8_releaser_frame, 0, 0},
};
constexpr int list_1_brightness = 192;

constexpr double start_beyond_edge = 192;
constexpr double entry_goal_fraction = 12;   // px per map tile: three quarters of the width
constexpr double top_speed = 3.2;
constexpr short westward = 512;
constexpr double entry_slow_within = 64, slowest_entry = 0.1, arrived_within = 1;
constexpr int drift_frames = 64;
constexpr double bounce_speed = 0.8;
constexpr short bounce_frames = 64;
// the boss stays for the fight: it never climbs out of the view to leave
constexpr ChaseStep chase = {4.8, 160, 32, top_speed, true, 0, false, false, 64};
constexpr double speed_step = 0.2;
constexpr double busy_launch_factor = 0.5, busy_beam_factor = 0.25;

constexpr short entering = -1, drifting = -2, chasing = 0;
constexpr short wreck_frame = 2;
constexpr double wreck_margin = 80, wreck_spread_x = 48, wreck_spread_y = 32;

double& speed(Enemy& e) { return e.work_d4; }
double& fallen(Enemy& e) { return e.work_d0; }

void blast_huge(short layer, double x, double y) { explode_huge(layer, x, y); }

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = -1;
    int i = 0;
    for (const Circle& c : body_circles) {
        e.hit_radius[static_cast<size_t>(i)] = c.radius;
        e.hit_x[i] = c.x;
        e.hit_y[i] = c.y;
        ++i;
    }
    e.box_half_width = box_half_width;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    e.direction = -1;
    e.facing = 0;
    e.facing_target = 0;
    face_enemy_toward_player(e);
    for (const PartRow& r : part_rows) {
        // a full pool frees the body; the rest goes on as the boss always has
        EnemyPart* p = add_listed_part(e, r.list, r.index, r.kind, r.ox, r.oy, 0, nullptr, r.frame);
        if (p && r.list == 1) p->brightness = list_1_brightness;
    }
    e.x += start_beyond_edge;
    e.airborne = 1;
    // the marker and pointer wait for the core to open
    register_counted_boss(e, 1, boss_hold);
    e.state_timer = e.counter = 0;
    e.spawn_value = 0;
    speed(e) = top_speed;
    e.phase = entering;
    e.heading = westward;
    boss_script_state = 0;
    boss_script_value = e.slot;
    e.target_x = map_width * entry_goal_fraction;
    e.target_y = e.y;
}

bool all_weapons_idle(const Enemy& e)
{
    return x8_is_idle(x8_drop_gun(e)) && x8_is_idle(x8_spread_gun(e)) && x8_is_idle(x8_mine_launcher(e)) &&
           x8_is_idle(x8_beam_cannon(e)) && x8_is_idle(x8_releaser(e));
}

double enter(Enemy& e)
{
    e.heading = westward;
    double dx = e.target_x - e.x, dy = e.target_y - e.y;
    double d = std::sqrt(dx * dx + dy * dy);
    double s = top_speed;
    if (d < entry_slow_within) s = std::fmax(slowest_entry, d * top_speed / entry_slow_within);
    speed(e) = s;
    if (d <= arrived_within) {
        e.phase = drifting;
        e.spawn_value = drift_frames;
        speed(e) = 0;
    }
    return s;
}

double drift(Enemy& e)
{
    if (e.spawn_value > 0) {
        --e.spawn_value;
        e.heading = westward;
    } else {
        speed(e) = 0;
        e.phase = chasing;
    }
    return top_speed;
}

double target_speed(Enemy& e)
{
    if (e.phase == entering) return enter(e);
    if (e.phase == drifting) return drift(e);
    if (e.phase > 0) {
        --e.phase;
        return bounce_speed;
    }
    return chase_step(e, chase);
}

// Unlike the area flyers, the boss turns onto the wall's own angle, not the
// heading mirrored off it; a crush only brings it down.
void take_wall(Enemy& e, int wall)
{
    if (wall < 0) return;
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    e.spawn_value = 0;
    e.heading = wall;
    e.heading_copy = static_cast<short>(wall);
    e.phase = bounce_frames;
    speed(e) *= 0.5;
}

void fly(Enemy& e)
{
    turn_facing_toward_player(e, all_weapons_idle(e) ? 1 : 0, 0, 0);
    double s = target_speed(e);
    if (x8_is_busy(x8_mine_launcher(e)) || x8_is_busy(x8_releaser(e))) s *= busy_launch_factor;
    if (x8_is_busy(x8_beam_cannon(e))) s *= busy_beam_factor;
    speed(e) = step_toward(speed(e), s, speed_step);
    set_flight_velocity(e);
    take_wall(e, fly_flyer(e, 0));
}

void begin_fall(Enemy& e)
{
    begin_boss_wreck(e, wreck_frame, true, blast_huge);
    fallen(e) = 0;
}

void fall(Enemy& e)
{
    fallen(e) += e.vy;
    e.hit_y_offset = 0;
    if (fall_boss_wreck(e, wreck_margin, wreck_spread_x, wreck_spread_y, blast_medium_plain))
        e.state = boss_last_blast_state;
}

void finish(Enemy& e)
{
    finish_boss_wreck(e, true, false);
    // a replay, the attract demo or a continued run unlocks nothing
    if (replay_mode == 0) ultra_unlocked = 1;
}

}  // namespace

void update_boss_k32_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: fly(e); break;
    case enemy_dying: begin_fall(e); break;
    case boss_wreck_state: fall(e); break;
    case boss_last_blast_state: finish(e); break;
    default: break;
    }
    register_boss_gauge(e, 0);
}
