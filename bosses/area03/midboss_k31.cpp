// The area-3 mid-boss: a hovering gun carrier that closes stages 1-3 of the
// area. It drifts to points beside the robot three times, then charges at
// it through the terrain, and carries two weapons drawn at random when it
// appears: one under its body and one at the tip of a waving tail arm.
#include <cmath>

#include "bosses/area03/midboss_and_boss_drift_and_charge.h"
#include "bosses/area03/midboss_loadout.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr int carrier_hp = 6000;
constexpr double rough_radius = 80;
constexpr short pointer_radius = 80;
constexpr short circle_radius = 26, circle_x = 14, circle_y = 1;
constexpr short box_half_width = 45, box_top = 15, box_bottom = 45;
constexpr double start_speed = 1.9;
constexpr int back_brightness = 192;

constexpr int weapon_1_kind = 31, weapon_2_kind = 33;
constexpr int arm_link_kind = 34, glow_kind = 35;
constexpr double arm_root_x = 14, arm_root_y = 22;
constexpr double link_length = 13;
constexpr double glow_x = 22, glow_y = -8;

constexpr double acceleration = 2.4;   // outside a charge
constexpr double easing = 0.0625;
constexpr double tile = 16;
constexpr int beyond_tiles = 10, beyond_spread = 3;   // 160-192 px beyond the robot
constexpr int rows_spread = 5;                        // -2..+2 tiles
constexpr int short_tiles = 6, short_spread = 3;      // the charge stops 96-128 px short
constexpr double weapon_1_slowdown = 0.25, weapon_2_slowdown = 0.125;
constexpr short ramming_mode = 2;
constexpr int ramming_tile_damage = 20000;

constexpr double wreck_rough_radius = 8;
constexpr double wreck_landing_margin = 8;
constexpr double wreck_spread = 25;
constexpr int large_particle = 1;

void add_part(Enemy& e, int list, short index, int kind, double ox, double oy, EnemyPart* parent, int frame)
{
    EnemyPart* p = add_listed_part(e, list, index, kind, ox, oy, 0, parent, frame);
    if (p && list == 1) p->brightness = back_brightness;
}

void make_parts(Enemy& e)
{
    add_part(e, 1, carrier_holder_index, arm_link_kind, 0, 0, nullptr, carrier_holder_frame);
    // order matters: replays draw weapon 1's choice, then weapon 2's, even
    // when the pool had no room for the holder
    int c1 = sys_rand() % 3;
    int c2 = sys_rand() % 3;
    EnemyPart* holder = carrier_holder(e);
    if (holder) {
        holder->interval = c1;
        holder->counter = c2;
        holder->work_i[0] = carrier_weapon_1_index;
        holder->work_i[1] = carrier_weapon_2_index;
    }
    add_part(e, 1, carrier_weapon_1_index, weapon_1_kind + c1 / 2, 0, 0, nullptr, c1 % 2 * carrier_second_picture);
    add_part(e, 2, 0, arm_link_kind, arm_root_x, arm_root_y, nullptr, carrier_arm_link_frame);
    for (short i = 1; i < carrier_arm_links; ++i)
        add_part(e, 2, i, arm_link_kind, link_length, 0, listed_part(e, 1, i - 1), carrier_arm_link_frame);
    add_part(e, 2, carrier_weapon_2_index, weapon_2_kind + c2 / 2, link_length, 0,
             listed_part(e, 1, carrier_arm_links - 1), c2 % 2 * carrier_second_picture);
    add_part(e, 2, carrier_glow_index, glow_kind, glow_x, glow_y, nullptr, 0);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.hp = e.hp_max = carrier_hp;
    e.score_value = boss_score_value(carrier_hp);
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = circle_x;
    e.hit_y[0] = circle_y;
    e.box_half_width = box_half_width;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    e.work_d4 = start_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    // a full part pool frees the record here; the rest still runs, so the
    // driver counts the mid-boss off at once and the stage clears
    make_parts(e);
    boss_appear(e, 1, midboss_hold, nullptr, pointer_radius);
}

// The goal kept where the body box still fits inside the map.
void set_goal(Enemy& e, double x, double y)
{
    double right = map_width * tile - tile, bottom = map_height * tile - 2 * tile;
    e.work_d0 = x < tile ? tile : (x > right ? right : x);
    e.work_d1 = y < tile ? tile : (y > bottom ? bottom : y);
}

void pick_drift_goal(Enemy& e)
{
    double tx = player_target_x(), ty = player_target_y();
    double side = tx < e.x ? 1 : -1;
    // order matters: replays draw the x distance, then the row
    double x = tx + side * tile * (beyond_tiles + sys_rand() % beyond_spread);
    double y = ty + tile * (sys_rand() % rows_spread - rows_spread / 2);
    set_goal(e, x, y);
    e.work_d2 = 0;
    e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    e.work_d3 = distance_to_point(e, e.work_d0, e.work_d1);
    e.spawn_value = drift_drifting;
}

void pick_charge_goal(Enemy& e)
{
    set_goal(e, player_target_x(), player_target_y());
    e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    e.work_d3 = distance_to_point(e, e.work_d0, e.work_d1) - tile * (short_tiles + sys_rand() % short_spread);
    if (e.work_d3 < 0) {
        // too close already: back away by the shortfall
        e.work_d3 = -e.work_d3;
        e.heading += 512;
    }
    // kept on purpose: the charge goes on counting the distance of the last
    // drift leg, so it may end on its first frame or run short (unlike the
    // core, which starts each leg from 0); replays depend on it
    e.spawn_value = drift_charging;
}

void move(Enemy& e)
{
    bool ramming = e.spawn_value == drift_charging || e.spawn_value == drift_braking;
    short turned = 0;
    int wall = fly_flyer(e, ramming ? ramming_tile_damage : 0, &turned, ramming ? ramming_mode : circle_mode_slide);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall < 0) return;
    // it flies on along the heading mirrored off the wall, not along the wall
    e.heading = turned;
    e.heading_copy = turned;
    stun_after_bounce(e);
}

void live(Enemy& e)
{
    const EnemyPart* holder = carrier_holder(e);
    const EnemyPart* w1 = carrier_weapon(e, 1);
    const EnemyPart* w2 = carrier_weapon(e, 2);
    e.frame = 0;
    set_flight_velocity(e);
    bool weapons_idle = !is_in_volley(w1) && !is_in_volley(w2);
    turn_facing_toward_player(e, weapons_idle ? 1 : 0, 0, 1);
    if (e.facing != 0 && e.facing != 255) {
        e.angle = 0;
        // the turning view of the loadout it carries
        if (holder) e.frame = static_cast<short>(1 + 3 * holder->interval + holder->counter);
    }

    double rate = acceleration;
    double wanted = step_drift_and_charge(e, &rate, pick_drift_goal, pick_charge_goal);
    if (is_in_volley(w1)) wanted *= weapon_1_slowdown;
    if (is_in_volley(w2)) wanted *= weapon_2_slowdown;
    e.work_d4 = step_toward(e.work_d4, wanted, rate * easing);
    move(e);
}

void fall_as_wreck(Enemy& e)
{
    e.work_d0 += e.vy;   // the distance fallen
    e.rough_radius = wreck_rough_radius;
    int landed = fall_boss_wreck(e, wreck_landing_margin, wreck_spread, blast_medium_std2_plain);
    e.rough_radius = rough_radius;
    if (landed) e.state = boss_last_blast_state;
}

}  // namespace

void update_midboss_k31_area3(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying:
        begin_boss_wreck(e, 0, true, explode_large_std2);
        throw_boss_blast_particle(large_particle, e.x, e.y);
        e.work_d0 = 0;
        break;
    case boss_wreck_state: fall_as_wreck(e); break;
    case boss_last_blast_state: finish_boss_wreck_std2(e, e.x, e.y, true); break;
    default: break;
    }
    register_boss_gauge(e, 0);
}
