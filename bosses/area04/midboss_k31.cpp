// The area-4 mid-boss: a flying machine that closes stages 1-3 of area 4.
// It hops to points beside the robot, and after three hops charges at it,
// breaking every breakable tile on the way. It carries an arm weapon and a
// gun drawn at random when it appears, which take turns.
#include <cmath>

#include "bosses/area04/midboss_loadout.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/distance.h"
#include "core/geometry/terrain.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr int midboss_hp = 6000;
constexpr double rough_radius = 80.0;
constexpr signed char circles[3][3] = {{18, 14, -27}, {20, -8, -10}, {13, 6, 0}};  // radius, x, y
constexpr short box_half_width = 40, box_top = 32, box_bottom = 32;
constexpr double cruise_speed = 1.9;
constexpr short aimed_circle = 1;

enum MoveStep : short { choose_point, short_move, aim_charge, charge, stop };
constexpr int short_moves_before_charge = 3;
constexpr double tile = 16;
constexpr double hop_speed = 2.0, charge_speed = 4.4, recovery_speed = 0.5;
constexpr double speed_steps = 0.0625;       // of the base per frame, and the firing slowdown
constexpr double charge_reach = 96;          // a robot this close ends the charge
constexpr double bounced_speed_floor = 0.8;
constexpr int charge_tile_damage = 20000;    // breaks even the hardest breakable tiles
constexpr double wreck_spread = 30;

struct Hop {
    double target, base;
};

void add_back_part(Enemy& e, short index, int kind, double ox, double oy, EnemyPart* parent, int frame)
{
    EnemyPart* p = add_listed_part(e, 1, index, kind, ox, oy, 0, parent, frame);
    if (p) p->brightness = 192;
}

void make_parts(Enemy& e)
{
    // order matters: replays draw the arm weapon, then the gun
    int arm = sys_rand() % 3;
    int gun = sys_rand() % 3;
    add_back_part(e, a4_holder_index, 34, 0, 0, nullptr, a4_holder_frame);
    if (EnemyPart* holder = a4_holder(e)) {
        holder->interval = arm;
        holder->counter = gun;
        holder->work_i[0] = a4_arm_index;
        holder->work_i[1] = a4_gun_index;
    }
    bool launcher = arm == a4_launcher_choice;
    add_listed_part(e, 2, a4_neck_index, 35, 0, 6, 0, nullptr, 0);
    add_listed_part(e, 2, 1, 35, 21, 31, 0, listed_part(e, 1, a4_neck_index), 1);
    add_listed_part(e, 2, a4_arm_base_index, 33, -3, -24, 0, nullptr, a4_arm_base_frame);
    add_listed_part(e, 2, a4_arm_index, 33, -21, 0, 0, listed_part(e, 1, a4_arm_base_index), arm + 1);
    EnemyPart* weapon = launcher ? listed_part(e, 1, a4_arm_index) : nullptr;
    add_listed_part(e, 2, a4_hatch_index, 34, 0, 0, 0, weapon, launcher ? 0 : a4_blank_frame);
    add_listed_part(e, 2, a4_cap_index, launcher ? 33 : 34, 0, 0, 0, weapon, launcher ? a4_cap_frame : a4_blank_frame);
    add_listed_part(e, 2, a4_gun_index, gun == a4_spread_gun_choice ? 32 : 31, -3, -24, 0, nullptr,
                    gun == 1 ? a4_ring_gun_frame : 0);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = midboss_hp;
    e.score_value = boss_score_value(midboss_hp);
    for (int c = 0; c < 3; ++c) {
        e.hit_radius[static_cast<size_t>(c)] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.box_half_width = box_half_width;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    e.work_d4 = cruise_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    // a full part pool frees the record here; the rest still runs, so the
    // driver counts the mid-boss off at once and the stage clears
    make_parts(e);
    boss_appear(e, 1, midboss_hold, nullptr, static_cast<short>(rough_radius));
    e.homing_circle = aimed_circle;
}

double clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }

double clamp_x(double x) { return clamp(x, tile, map_width * tile - tile); }
double clamp_y(double y) { return clamp(y, tile, map_height * tile - 2 * tile); }

// The move of the current step: the target speed and the base of its change.
Hop plan_hop(Enemy& e)
{
    double tx = player_target_x(), ty = player_target_y();
    double& travelled = e.work_d2;
    double& length = e.work_d3;
    switch (e.spawn_value) {
    case choose_point:
        if (e.work_d4 == 0) {
            double side = e.x > tx ? 1 : -1;
            // order matters: replays draw x's distance before y's row
            double x = tx + side * (sys_rand() % 3 + 10) * tile;
            double y = ty + (sys_rand() % 5 - 2) * tile;
            e.work_d0 = clamp_x(x);
            e.work_d1 = clamp_y(y);
            e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
            travelled = 0;
            length = distance_between(e.x, e.y, e.work_d0, e.work_d1);
            e.spawn_value = short_move;
        }
        return {0, hop_speed};
    case short_move:
        travelled += e.work_d4;
        if (travelled >= length) {
            ++e.work_i0;
            e.spawn_value = choose_point;
            if (e.work_i0 >= short_moves_before_charge) {
                e.spawn_value = aim_charge;
                e.work_i0 = 0;
            }
        }
        return {hop_speed, hop_speed};
    case aim_charge:
        if (e.work_d4 == 0) {
            e.work_d0 = clamp_x(tx);
            e.work_d1 = clamp_y(ty);
            e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
            length = distance_between(e.x, e.y, e.work_d0, e.work_d1) - (sys_rand() % 3 + 6) * tile;
            if (length < 0) {
                // too close: it backs off first
                length = -length;
                e.heading = reduce_angle_double(e.heading + 512);
            }
            travelled = 0;
            e.spawn_value = charge;
        }
        return {0, hop_speed};
    case charge:
        travelled += e.work_d4;
        if (travelled >= length || distance_between(e.x, e.y, tx, ty) < charge_reach) e.spawn_value = stop;
        return {charge_speed, charge_speed};
    case stop:
    default:
        if (e.work_d4 == 0) e.spawn_value = choose_point;
        return {0, charge_speed};
    }
}

void fly(Enemy& e)
{
    bool charging = e.spawn_value >= charge;
    short turned = 0;
    int wall = fly_flyer(e, charging ? charge_tile_damage : 0, &turned, charging ? circle_mode_break : circle_mode_slide);
    // stuck, it dies; and a stop is a wall contact too, so it still bounces
    if (!bounce_flyer(e, wall, turned, bounced_speed_floor)) return;
    if (e.spawn_value == short_move || e.spawn_value == charge) e.work_d2 = e.work_d3 + 1;
}

void live(Enemy& e)
{
    e.frame = 0;
    set_flight_velocity(e);

    bool idle = a4_weapon_idle(e, 0) && a4_weapon_idle(e, 1);
    turn_facing_toward_player(e, idle ? 1 : 0, 0, 1);
    if (e.frame == 1) {
        e.angle = 0;
        const EnemyPart* holder = a4_holder(e);
        // the turning view of the loadout it carries
        if (holder) e.frame = static_cast<short>(1 + 3 * holder->interval + holder->counter);
    }

    Hop hop{recovery_speed, hop_speed};
    if (e.phase > 0) --e.phase;
    else hop = plan_hop(e);
    if (!idle) hop.target *= speed_steps;
    e.work_d4 = step_toward(e.work_d4, hop.target, hop.base * speed_steps);
    fly(e);
}

void blast_large_front(short, double x, double y) { explode_large(1, x, y); }
void blast_medium_plain_front(short, double x, double y) { explode_medium(1, x, y, 0, 0); }

}  // namespace

void update_midboss_k31_area4(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying: begin_boss_wreck(e, 0, true, blast_large_front); break;
    case boss_wreck_state:
        if (fall_boss_wreck(e, e.rough_radius, wreck_spread, blast_medium_plain_front))
            e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state: finish_boss_wreck(e, true, false); break;
    default: break;
    }
    register_boss_gauge(e, 0);
}
