// The area-3 boss: a huge machine below the map that rises under the
// robot, opens its hatch and pushes its head up on a nine-segment neck
// through the terrain, attacks, draws the neck back, sinks and slides under
// the robot again. Only the head takes damage; at ULTRA it gives way to the
// core at half its hit points.
#include <algorithm>
#include <cmath>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

using namespace boss3;

namespace {

constexpr double rough_radius = 224;
constexpr short box_half = 8;
constexpr short boss_fight_face = 4;
constexpr short boss_face_timer = 204;
constexpr int back_brightness = 192;

constexpr double start_below_map = 128;
constexpr double hover_above_map_bottom = 47;
constexpr double sunk_below_map = 192;
constexpr double far_away = 99999.0;    // the previous distance after each new goal
constexpr double rise_speed = 1.6, rise_accel = 0.1;
constexpr double sink_speed = 3.2, sink_accel = 0.1;
constexpr double slide_speed = 4.8, slide_accel = 0.2;
constexpr double follow_speed = 3.2, follow_accel = 0.1, follow_turn = 3.2;
constexpr double follow_above = 32;
constexpr double stop_accel = 1.6;
constexpr double slowest = 0.1;
constexpr double near_rise = 8, near_slide = 16;
constexpr double near_share_rise = 0.125, near_share_slide = 0.0625;
constexpr double arrived = 1;
constexpr short up = 768, down = 256;

constexpr int attack_wait = 32;
constexpr int hatch_every = 3;
constexpr short hatch_open = 7;
constexpr int neck_wait = 32;
constexpr int attack_length = 192;
constexpr int neck_sound = se_boss_stage_first;

constexpr double sway_x = 12, sway_y = 16;
constexpr double sway_turn_x = 4, sway_turn_y = 8;

constexpr double wreck_spread_x = 110, wreck_spread_y = 80;
constexpr int death_flash_kind = 4;
constexpr int burst_kind = 0;
constexpr double view_bottom = 224;

struct PartSpec {
    signed char list, index, kind, frame;
    signed char parent;   // index in list 1 or 2 of the same list, -1 none
    short ox, oy, angle;
};

// in creation order; the roles are chosen by the first frame
const PartSpec parts[] = {
    {1, 0, 32, 3, -1, 0, 16, 0},       {1, 1, 31, 1, -1, 0, 96, 0},       {1, 2, 31, 1, -1, 0, 96, 0},
    {1, 3, 31, 1, -1, 0, 96, 0},       {1, 4, 31, 1, -1, 0, 96, 0},       {1, 5, 31, 1, -1, 0, 96, 0},
    {1, 6, 31, 1, -1, 0, 96, 0},       {1, 7, 31, 1, -1, 0, 96, 0},       {1, 8, 31, 1, -1, 0, 96, 0},
    {1, 9, 31, 1, -1, 0, 96, 0},       {1, 10, 31, 0, -1, 0, 96, 0},      {1, 11, 31, 2, 10, 0, 0, 0},
    {2, 0, 32, 4, -1, -112, 0, 0},     {2, 1, 32, 0, 0, -2, -12, 736},    {2, 2, 32, 0, 0, -42, 6, 640},
    {2, 3, 32, 0, 0, -75, 36, 544},    {2, 4, 32, 1, 0, 0, 0, 0},         {2, 5, 32, 5, -1, 112, 0, 0},
    {2, 6, 32, 0, 5, 2, -12, 800},     {2, 7, 32, 0, 5, 42, 6, 896},      {2, 8, 32, 0, 5, 75, 36, 992},
    {2, 9, 32, 2, 5, 0, 0, 0},
};

EnemyPart* head_of(const Enemy& e) { return listed_part(e, 0, head_index); }

void make_parts(Enemy& e)
{
    for (const PartSpec& s : parts) {
        EnemyPart* parent = s.parent >= 0 ? listed_part(e, s.list == 1 ? 0 : 1, s.parent) : nullptr;
        EnemyPart* p = add_listed_part(e, s.list, s.index, s.kind, s.ox, s.oy, s.angle, parent, s.frame);
        if (p && s.list == 1) p->brightness = back_brightness;
    }
}

double map_bottom() { return map_height * 16.0; }

void new_goal(Enemy& e, double x, double y)
{
    e.target_x = x;
    e.target_y = y;
    e.anchor_y = far_away;
}

double distance_to_goal(const Enemy& e)
{
    double dx = e.target_x - e.work_d0, dy = e.target_y - e.work_d1;
    return std::sqrt(dx * dx + dy * dy);
}

short angle_to_goal(const Enemy& e) { return angle_to_point(e.work_d0, e.work_d1, e.target_x, e.target_y); }

// The approach of every phase: full speed far away, slowing near the goal;
// true once the goal is reached or overshot (the previous distance is then
// left to the caller's new goal).
bool approach(Enemy& e, double d, double top, double accel, double near, double share)
{
    if (d >= near) e.work_d4 = step_toward(e.work_d4, top, accel);
    else e.work_d4 = std::max(slowest, d * e.work_d4 * share);
    if (d <= arrived || d > e.anchor_y) return true;
    e.anchor_y = d;
    return false;
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.hp = e.hp_max = -1;
    e.hit_radius[0] = 64;
    e.hit_x[0] = -64;
    e.hit_y[0] = 64;
    e.hit_radius[1] = 64;
    e.hit_x[1] = 64;
    e.hit_y[1] = 64;
    e.box_half_width = box_half;
    e.box_top = box_half;
    e.box_bottom = box_half;
    e.facing = 0;
    // a full part table frees the body here; the rest still runs, so the
    // driver counts the boss off at once and the stage clears without a fight
    make_parts(e);
    e.airborne = 1;
    e.counted_boss = 1;
    // at ULTRA the core is the fight's second counted record
    boss_count = difficulty == ultra ? 2 : 1;
    e.spawn_value = 0;
    e.work_i0 = 0;
    respawn_hold = boss_hold;
    pilot_expression = boss_fight_face;
    pilot_blink_timer = boss_face_timer;
    pilot_expression_hold = 0;
    e.counter = 0;
    e.phase = rising;
    e.y = map_bottom() + start_below_map;
    e.work_i1 = difficulty == ultra ? sys_rand() % 2 + 1 : 0;
    e.work_i2 = 0;
    e.work_d0 = player_target_x();
    e.work_d1 = e.y;
    e.work_d2 = 0;
    e.work_d3 = 0;
    new_goal(e, e.work_d0, map_bottom() - hover_above_map_bottom);
    e.work_d4 = rise_speed;
    e.heading = up;
}

void rise(Enemy& e)
{
    if (!approach(e, distance_to_goal(e), rise_speed, rise_accel, near_rise, near_share_rise)) return;
    e.phase = attacking;
    e.counter = 0;
    e.heading = up;
    e.work_d4 = 0;
    e.anchor_y = far_away;
}

int next_pattern(int pattern)
{
    int next = (difficulty == ultra ? sys_rand() : pattern + 1) % 3;
    // the spray never twice in a row
    if (next == spray_pattern && pattern == spray_pattern) next = 0;
    return next;
}

void attack(Enemy& e)
{
    EnemyPart* head = head_of(e);
    short head_mode = head ? head->phase : head_resting;
    int length = scaled_interval(attack_length, 2);
    if (difficulty == ultra && e.work_i1 == spray_pattern) {
        e.target_x = player_target_x();
        e.target_y = e.work_d1 - follow_above;
        e.heading = turn_toward_angle(angle_to_goal(e), e.heading, follow_turn);
        if (head_mode != head_resting || e.counter < length)
            e.work_d4 = step_toward(e.work_d4, follow_speed, follow_accel);
    }
    switch (e.spawn_value) {
    case 0:
        if (e.counter >= attack_wait && player.destroyed_timer == 0) e.spawn_value = 1;
        break;
    case 1:
        if (e.frame < hatch_open && e.state_timer % hatch_every == 0) ++e.frame;
        if (e.frame >= hatch_open) e.spawn_value = 2;
        break;
    case 2:
        if (++e.work_i0 >= neck_wait) {
            if (head) {
                head->phase = head_extending;
                head->counter = 0;
            }
            request_sound(neck_sound);
            e.spawn_value = 3;
        }
        break;
    case 3:
        if (head_mode == head_resting) e.spawn_value = 4;
        break;
    default:
        if (e.frame > 0 && e.state_timer % hatch_every == 0) --e.frame;
        if (e.frame > 0 || head_mode != head_resting || e.counter < length) break;
        e.work_d4 = step_toward(e.work_d4, 0.0, stop_accel);
        if (e.work_d4 != 0) break;
        e.phase = sinking;
        e.counter = 0;
        e.spawn_value = 0;
        e.work_i0 = 0;
        e.work_i1 = next_pattern(e.work_i1);
        new_goal(e, player_target_x(), map_bottom() + sunk_below_map);
        e.heading = down;
        break;
    }
}

void sink(Enemy& e)
{
    if (!approach(e, std::fabs(e.work_d1 - e.target_y), sink_speed, sink_accel, near_rise, near_share_rise))
        return;
    e.phase = sliding;
    e.counter = 0;
    e.work_d4 = 0;
    new_goal(e, player_target_x(), map_bottom() + sunk_below_map);
    e.heading = angle_to_goal(e);
}

void slide(Enemy& e)
{
    if (!approach(e, distance_to_goal(e), slide_speed, slide_accel, near_slide, near_share_slide)) return;
    e.phase = rising;
    e.counter = 0;
    e.work_d4 = 0;
    new_goal(e, player_target_x(), map_bottom() - hover_above_map_bottom);
    e.heading = angle_to_goal(e);
}

void move_and_sway(Enemy& e)
{
    set_flight_velocity(e);
    // at ULTRA the body keeps its height while it follows the robot
    if (difficulty == ultra && e.phase == attacking) e.vy = 0;
    e.work_d0 += e.vx;
    e.work_d1 += e.vy;
    e.work_d2 = std::fmod(e.work_d2 + sway_turn_x, 1024.0);
    e.work_d3 = std::fmod(e.work_d3 + sway_turn_y, 1024.0);
    e.x = e.work_d0 + sway_x * cos_table[truncated_angle(e.work_d2)];
    e.y = e.work_d1 + sway_y * sin_table[truncated_angle(e.work_d3)];
}

// order matters: a phase that ends hands over to the next in the same
// frame, as recorded runs expect (the slide's end waits for the next frame)
void live(Enemy& e)
{
    if (e.phase == rising) rise(e);
    if (e.phase == attacking) attack(e);
    if (e.phase == sinking) sink(e);
    if (e.phase == sliding) slide(e);
    move_and_sway(e);
}

void blast_huge_std2(short layer, double x, double y) { explode_huge_std2(layer, x, y, 1); }

void spawn_burst(double x, double y)
{
    spawn_effect(burst_kind, static_cast<short>(sys_rand() % 1024), x, y, 0, 0, 0, 1.0);
}

void begin_sinking_wreck(Enemy& e)
{
    // at ULTRA the core fights on: no flash, and the stage is not done
    begin_boss_wreck(e, 0, difficulty != ultra, blast_huge_std2);
    e.work_d0 = 0;
    spawn_burst(e.x, e.y);
}

void last_blast(Enemy& e)
{
    double y = view_bottom - scroll_y;
    explode_huge_std2(1, e.x, y, 1);
    spawn_burst(e.x, y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(death_flash_kind, 0, e.x, y, 0, 0, 1, 1.0);
    if (difficulty != ultra) stage_clear_state = 1;
}

}  // namespace

void update_boss_k32_area3(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        appear(e);
        break;
    case enemy_live:
        live(e);
        break;
    case enemy_dying:
        begin_sinking_wreck(e);
        break;
    case boss_wreck_state:
        // kept: the base x takes the fall speed, unused once the body sinks
        e.work_d0 += e.vy;
        if (fall_boss_wreck(e, rough_radius, wreck_spread_x, wreck_spread_y, blast_medium_std2_plain))
            e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state:
        last_blast(e);
        break;
    default:
        break;
    }
    register_boss_gauge(e, 0);
}
