// The area-6 boss's first form: a head with a trailing chain, six swinging
// legs with tip guns and nine beam turrets round an eye and a brain. It
// rises from below the map, then keeps beside and above or below the robot,
// passing through terrain and breaking what breaks; it stops whenever the
// brain or a turret is firing. The eye carries its life; when it goes, the
// form blows apart and brings the second form with its sixteen pieces.
#include <cmath>

#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr short box_half = 68, box_top = 100, box_bottom = 60;
constexpr double rough_radius = 128;
constexpr short forms_normal = 2, forms_ultra = 3;   // this form, the second, and at ULTRA the last
constexpr double edge_inset_x = 224;
constexpr double rise_goal_y = 192;
constexpr double below_map = 192;
constexpr double rise_speed = 3.2, rise_slow_within = 64, slowest_rise = 0.1, arrived_within = 1.0;
constexpr short straight_up = 768;

constexpr double beside_robot = 160, off_robot_y = 32, edge_inset_y = 128;
constexpr double chase_turn = 4.8, edge_turn = 32, chase_top_speed = 0.8;
constexpr double near_goal = 32, near_goal_speed = 0.4, speed_step = 0.1;

constexpr short damaged_frame = 1;
constexpr short wreck_box_bottom = 16;
constexpr int blast_every = 8, blast_frames = 96;
constexpr int blast_reach_x = 161, blast_spread_x = 80, blast_reach_y = 121, blast_spread_y = 60;
constexpr double blast_above = 50, last_blast_above = 52;
constexpr short finish_state = 5;
constexpr int boss_death_flash = 4;
constexpr double view_bottom = 224;

constexpr int second_form_id = 98;
constexpr int piece_id = 99;
constexpr double next_form_above = 32;
// order matters: the pieces take their slots and orbits in this order
constexpr short piece_flags[] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};
constexpr short pieces_at_hand_over = 16;

struct PartRow {
    signed char list, index, kind, frame;
    signed char parent;   // index in list 1, -1 on the body
    short ox, oy, angle;
};

// Order matters: recorded runs take their part slots in this order (the
// chain from its first link, the legs, then the front list).
const PartRow part_rows[] = {
    {1, 4, 31, 9, -1, 0, 16, 0},       {1, 3, 31, 10, 4, 0, 12, 0},     {1, 2, 31, 11, 3, 0, 12, 0},
    {1, 1, 31, 12, 2, 0, 12, 0},       {1, 0, 31, 13, 1, 0, 12, 0},
    {1, 5, 34, 0, -1, -41, -14, 512},  {1, 6, 34, 2, 5, 24, 0, 462},    {1, 7, 34, 4, 6, 24, 0, 412},
    {1, 8, 34, 8, 7, 24, 0, 362},      {1, 9, 34, 0, -1, -39, -1, 412}, {1, 10, 34, 2, 9, 24, 0, 362},
    {1, 11, 34, 4, 10, 24, 0, 312},    {1, 12, 34, 8, 11, 24, 0, 262},  {1, 13, 34, 0, -1, -31, 9, 312},
    {1, 14, 34, 2, 13, 24, 0, 262},    {1, 15, 34, 4, 14, 24, 0, 212},  {1, 16, 34, 8, 15, 24, 0, 162},
    {1, 17, 34, 1, -1, 41, -14, 0},    {1, 18, 34, 3, 17, 24, 0, 50},   {1, 19, 34, 5, 18, 24, 0, 100},
    {1, 20, 34, 8, 19, 24, 0, 150},    {1, 21, 34, 1, -1, 39, -1, 100}, {1, 22, 34, 3, 21, 24, 0, 150},
    {1, 23, 34, 5, 22, 24, 0, 200},    {1, 24, 34, 8, 23, 24, 0, 250},  {1, 25, 34, 1, -1, 31, 9, 200},
    {1, 26, 34, 3, 25, 24, 0, 250},    {1, 27, 34, 5, 26, 24, 0, 300},  {1, 28, 34, 8, 27, 24, 0, 350},
    {2, 0, 31, 8, -1, 0, 0, 0},        {2, 1, 31, 0, -1, 0, 0, 0},      {2, 2, 33, 8, -1, 0, -48, 256},
    {2, 3, 33, 0, -1, 0, -48, 0},      {2, 4, 32, 8, -1, -47, -97, 640}, {2, 5, 32, 0, -1, -47, -97, 960},
    {2, 6, 32, 8, -1, -32, -80, 598},  {2, 7, 32, 0, -1, -32, -80, 896}, {2, 8, 32, 8, -1, -51, -60, 426},
    {2, 9, 32, 0, -1, -51, -60, 768},  {2, 10, 32, 8, -1, -33, -34, 384}, {2, 11, 32, 0, -1, -33, -34, 128},
    {2, 12, 32, 8, -1, 47, -97, 896},  {2, 13, 32, 0, -1, 47, -97, 64},  {2, 14, 32, 8, -1, 32, -80, 938},
    {2, 15, 32, 0, -1, 32, -80, 128},  {2, 16, 32, 8, -1, 51, -60, 86},  {2, 17, 32, 0, -1, 51, -60, 256},
    {2, 18, 32, 8, -1, 33, -34, 128},  {2, 19, 32, 0, -1, 33, -34, 896}, {2, 20, 31, 15, -1, 0, -64, 0},
};
constexpr int list_1_brightness = 192;

double& speed(Enemy& e) { return e.work_d4; }

double map_right() { return map_width * 16.0; }
double map_bottom() { return map_height * 16.0; }

void make_parts(Enemy& e)
{
    for (const PartRow& r : part_rows) {
        EnemyPart* parent = r.parent < 0 ? nullptr : listed_part(e, 0, r.parent);
        // a full pool frees the body; the rest goes on as the boss always has
        EnemyPart* p = add_listed_part(e, r.list, r.index, r.kind, r.ox, r.oy, r.angle, parent, r.frame);
        if (p && r.list == 1) p->brightness = list_1_brightness;
    }
}

void appear(Enemy& e)
{
    e.state = enemy_live;
    e.box_half_width = box_half;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    e.rough_radius = rough_radius;
    e.hp = e.hp_max = -1;
    e.facing = 0;
    e.facing_target = 0;
    make_parts(e);
    e.airborne = 1;
    // the marker and pointer wait for the eye to open
    register_counted_boss(e, difficulty == a6_ultra ? forms_ultra : forms_normal, boss_hold);
    e.counter = 0;
    e.phase = -1;
    double x = player_target_x();
    if (x < edge_inset_x) x = edge_inset_x;
    else if (x > map_right() - edge_inset_x) x = map_right() - edge_inset_x;
    e.x = x;
    e.y = map_bottom() + below_map;
    e.work_i0 = e.work_i1 = e.work_i2 = 0;
    e.work_d0 = e.x;
    e.work_d1 = e.y;
    e.work_d2 = e.work_d3 = 0;
    e.target_x = e.x;
    e.target_y = rise_goal_y;
    speed(e) = rise_speed;
    e.heading = straight_up;
}

void rise(Enemy& e)
{
    double d = distance_between(e.x, e.y, e.target_x, e.target_y);
    speed(e) = rise_speed;
    if (d < rise_slow_within) speed(e) = std::fmax(slowest_rise, d * rise_speed / rise_slow_within);
    if (d <= arrived_within || e.target_y >= e.y) {
        e.phase = 0;
        e.counter = 0;
        speed(e) = 0;
    }
}

void chase(Enemy& e)
{
    double gx = e.x > player_target_x() ? player_target_x() + beside_robot : player_target_x() - beside_robot;
    if (gx < edge_inset_x) gx = edge_inset_x;
    else if (gx > map_right() - edge_inset_x) gx = map_right() - edge_inset_x;
    if (player.destroyed_timer > 0) gx = map_right() / 2;
    double gy = e.y > player_target_y() ? player_target_y() + off_robot_y : player_target_y() - off_robot_y;
    if (gy < edge_inset_y) gy = edge_inset_y;
    else if (gy > map_bottom() - edge_inset_y) gy = map_bottom() - edge_inset_y;

    short a = angle_to_point(e.x, e.y, gx, gy);
    e.heading = turn_toward_angle(a, e.heading, chase_turn);
    double target = turn_falloff_speed(a, e.heading, chase_top_speed);
    if ((e.y <= 0 && e.vy < 0) || (e.y >= map_bottom() && e.vy > 0)) {
        e.heading = turn_toward_angle(a, e.heading, edge_turn);
        target = 0;
    }
    if (distance_between(e.x, e.y, gx, gy) < near_goal) target = near_goal_speed;
    if (a6_attack_under_way(e)) target = 0;
    speed(e) = step_toward(speed(e), target, speed_step);
}

void move(Enemy& e)
{
    set_flight_velocity(e);
    sweep_through_terrain(e, e.x + e.vx, e.y + e.vy);
}

void blast_medium_std2(short layer, double x, double y) { explode_medium_std2(layer, x, y, 0); }

void begin_death(Enemy& e)
{
    e.state = boss_wreck_state;
    e.vy = 0;
    e.box_bottom = wreck_box_bottom;
    e.frame = damaged_frame;
    e.airborne = 1;
    e.state_timer = 0;
    e.hit_y_offset = 0;
    explode_huge_std2(2, e.x, e.y, 1);
    screen_flash = boss_flash_start;
}

void blow_apart(Enemy& e)
{
    if (e.state_timer % blast_every == 0) {
        restart_boss_shake();
        // order matters: replays draw the y offset before the x offset
        double by = e.y - blast_above + (sys_rand() % blast_reach_y - blast_spread_y);
        double bx = e.x + (sys_rand() % blast_reach_x - blast_spread_x);
        blast_medium_std2(2, bx, by);
    }
    speed(e) = step_toward(speed(e), 0.0, speed_step);
    if (e.state_timer >= blast_frames) e.state = finish_state;
}

void hand_over(Enemy& e)
{
    // the next form may take this very slot: keep the point
    double x = e.x, y = e.y;
    explode_huge_std2(1, x, y - last_blast_above, 1);
    explode_huge_std2(1, x, y - last_blast_above, 1);
    explode_large_std2(1, x, y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, x, view_bottom - scroll_y, 0, 0, 1, 1.0);
    y -= next_form_above;
    spawn_enemy(second_form_id, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
    for (short flags : piece_flags) spawn_enemy(piece_id, 0, x, y, -1, -1, flags, 0, 0, 0, 0);
    boss_script_state = pieces_at_hand_over;
}

}  // namespace

void update_boss_k32_area6(Enemy& e)
{
    short entry_state = e.state;
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live:
        if (e.phase < 0) rise(e);
        else chase(e);
        break;
    case enemy_dying: begin_death(e); break;
    case boss_wreck_state: blow_apart(e); break;
    case finish_state: hand_over(e); break;
    default: break;
    }
    if (entry_state >= enemy_live && entry_state <= boss_wreck_state) move(e);
    // the eye fills the gauge
    register_boss_gauge(0, 0, 0, false, false);
}
