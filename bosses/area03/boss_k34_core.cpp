// The area-3 boss's core, its second form at ULTRA: a spinning ball that
// fades in with the head's remaining hit points, drifts toward a point in
// three legs, charges the robot through the terrain, bounces off walls and
// releases gunners. It is the fight's second counted record.
#include <algorithm>
#include <cmath>

#include "bosses/area03/boss_shared.h"
#include "bosses/area03/midboss_and_boss_drift_and_charge.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

using namespace boss3;

namespace {

constexpr int full_hp = 13200;
constexpr double rough_radius = 64;
constexpr short circle_radius = 43;
constexpr short box_half = 32;
constexpr int back_brightness = 192;
constexpr short pointer_radius = 64;
constexpr int part_kind = 33;
constexpr short alpha_blend = 2;
constexpr short fade_step = 8;

constexpr double spin_speed = 4, spin_accel = 0.2;
constexpr double drift_speed = 2.4;     // and the acceleration outside a charge
constexpr double accel_share = 0.0625;
constexpr double edge = 16, bottom_edge = 32;
constexpr double stop_short_unit = 16;
constexpr int stop_short_least = 4;
constexpr int frame_every = 3;
constexpr int charge_tile_damage = 20000;
constexpr double wreck_spread = 16;

struct CorePart {
    signed char list, index, frame, ox, oy;
    short angle;   // -1: the core's own angle
};

const CorePart parts[] = {
    {1, 0, 2, -32, -32, 640}, {1, 1, 2, 32, -32, 896}, {1, 2, 2, 32, 32, 128},
    {1, 3, 2, -32, 32, 384},  {2, 0, 0, 0, 0, -1},     {2, 1, 3, 0, 0, -1},
};

EnemyPart* centre_of(const Enemy& e) { return listed_part(e, 1, 1); }

void make_parts(Enemy& e)
{
    for (const CorePart& s : parts) {
        double angle = s.angle >= 0 ? s.angle : reduce_angle(e.angle);
        EnemyPart* p = add_listed_part(e, s.list, s.index, part_kind, s.ox, s.oy, angle, nullptr, s.frame);
        if (p && s.list == 1) p->brightness = back_brightness;
    }
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.hp_max = full_hp;
    e.score_value = boss_score_value(full_hp);
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = box_half;
    e.box_top = box_half;
    e.box_bottom = box_half;
    e.work_d4 = 0;
    e.airborne = 1;
    make_parts(e);
    // the body counted this record in boss_count when the fight began
    boss_appear(e, boss_count, midboss_hold, nullptr, pointer_radius);
    e.blend_mode = alpha_blend;
    e.blend_value = 0;
    e.angle = 0;
    // a head shot far below 0 in one hit hands over negative hit points,
    // which no damage ever lowers: that core could never be downed and the
    // stage would never end, so it starts at 0 (its first hit downs it)
    e.hp = std::max(0, static_cast<int>(e.spawn_value));
    e.spawn_value = drift_settling;
    e.work_i0 = 0;
    e.work_i1 = 1;
    e.work_i2 = 0;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
}

void spin(Enemy& e)
{
    EnemyPart* c = centre_of(e);
    if (!c) return;
    c->work_d[1] = step_toward(c->work_d[1], spin_speed * e.work_i1, spin_accel);
    c->work_d[0] = reduce_angle_double(c->work_d[0] + c->work_d[1]);
    e.angle = static_cast<short>(c->work_d[0]);
}

void aim_leg(Enemy& e, double x, double y)
{
    e.work_d0 = std::clamp(x, edge, map_width * 16.0 - edge);
    e.work_d1 = std::clamp(y, edge, map_height * 16.0 - bottom_edge);
    e.work_d2 = 0;
    e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    e.work_d3 = distance_to_point(e, e.work_d0, e.work_d1);
}

void pick_drift_goal(Enemy& e)
{
    // the next leg heads again for the goal the last one had
    aim_leg(e, e.work_d0, e.work_d1);
    e.spawn_value = drift_drifting;
}

void pick_charge_goal(Enemy& e)
{
    aim_leg(e, player_target_x(), player_target_y());
    e.work_d3 -= stop_short_unit * (stop_short_least + sys_rand() % 2);
    // a robot closer than that: back away instead
    if (e.work_d3 < 0) {
        e.work_d3 = -e.work_d3;
        e.heading = reduce_angle_double(e.heading + 512);
    }
    e.spawn_value = drift_charging;
    e.work_i1 = -e.work_i1;
}

void move(Enemy& e)
{
    bool smashing = e.spawn_value >= drift_charging;
    short turned = 0;
    int wall = fly_flyer(e, smashing ? charge_tile_damage : 0, &turned,
                         smashing ? circle_mode_break : circle_mode_slide);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall < 0) return;
    e.heading = turned;
    stun_after_bounce(e);
}

void live(Enemy& e)
{
    e.blend_value = std::min<short>(255, static_cast<short>(e.blend_value + fade_step));
    spin(e);
    set_flight_velocity(e);
    double accel = drift_speed;
    double wanted = step_drift_and_charge(e, &accel, pick_drift_goal, pick_charge_goal);
    const EnemyPart* first_releaser = listed_part(e, 0, 0);
    if (first_releaser && first_releaser->phase > 0) wanted = 0;
    if (e.state_timer % frame_every == 0) e.frame = static_cast<short>((e.frame + 1) % 8);
    e.work_d4 = step_toward(e.work_d4, wanted, accel * accel_share);
    move(e);
}

}  // namespace

void update_boss_k34_area3(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        appear(e);
        break;
    case enemy_live:
        live(e);
        break;
    case enemy_dying:
        begin_boss_wreck(e, e.frame, true, explode_large_std2);
        e.work_d0 = 0;
        break;
    case boss_wreck_state:
        if (fall_boss_wreck(e, rough_radius, wreck_spread, blast_medium_std2_plain))
            e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state:
        finish_boss_wreck(e, true, true);
        break;
    default:
        break;
    }
    register_boss_gauge(e, 0);
}
