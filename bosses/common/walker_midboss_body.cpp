// The walker mid-boss's body: a heavy two-legged walker that walks to keep
// its distance, jumps after the robot when it has stood long enough or the
// ground breaks under it, and carries a launcher and an arm gun drawn at
// random when it appears.
#include <cmath>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/walker_midboss.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard1/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 48.0;
constexpr short pointer_radius = 48;
constexpr double feet_below_spawn = 8;

constexpr int jump_request = 192;
constexpr double view_width = 448;
constexpr double walk_inset = 32;
constexpr double walk_keep = 32;
constexpr double walk_distance = 160;
constexpr double walk_stop = 4;
constexpr short walker_probe = 16;
constexpr double walk_acceleration = 0.25;
constexpr short standing_tiles = 1;
constexpr int tread_damage = 16;
constexpr double landing_beyond = 80;        // lands this far beyond the robot
constexpr double jump_height = 48;
constexpr double climb_higher = 16;
constexpr short straight_up = 768;
constexpr double rise_acceleration = 0.0875;
constexpr double leap_turn = 4.8;
constexpr double leap_acceleration = 0.075;
constexpr double leap_slow_reach = 32;
constexpr double leap_crawl = 0.1;
constexpr double move_step = 17;
constexpr short facing_turn = 32;
constexpr double landing_view_margin = 64;
constexpr int turn_dust_effect = 17;
constexpr double wreck_spread = 16;

enum Phase : short { walking, rising, at_top, leaping, braking, landing };

bool is_settled(short facing) { return facing == 0 || facing == 255; }

bool is_idle(const EnemyPart* weapon) { return !weapon || weapon->phase <= 0; }

void add_back_part(Enemy& e, short index, int kind, double ox, double oy, double angle, EnemyPart* parent, int frame)
{
    EnemyPart* p = add_listed_part(e, 1, index, kind, ox, oy, angle, parent, frame);
    if (p) p->brightness = 192;
}

void make_launcher_pieces(Enemy& e, const WalkerMidboss& t, int launcher, bool after_arm)
{
    for (const WalkerLauncherPiece& piece : t.launchers[launcher]) {
        if (piece.index < 0 || piece.after_arm != after_arm) continue;
        EnemyPart* parent = piece.parent_index < 0 ? nullptr : listed_part(e, 1, piece.parent_index);
        if (piece.entered_by_hand)
            add_listed_part(e, 2, piece.index, piece.kind, piece.offset_x, piece.offset_y, 0, parent, piece.frame);
        else
            attach_enemy_part(piece.index, piece.kind, 0, &e, parent, piece.frame, piece.offset_x, piece.offset_y);
    }
}

void make_parts(Enemy& e, const WalkerMidboss& t)
{
    add_back_part(e, 0, 31, 0, t.hip_y, 256, nullptr, midboss_hip_frame);
    add_back_part(e, 2, 31, 0, 0, 256, listed_part(e, 0, 0), midboss_knee_frame);
    add_back_part(e, 1, 31, 0, t.foot_y, 256, listed_part(e, 0, 2), midboss_foot_frame);
    add_back_part(e, midboss_flame_index, 14, t.flame_x, t.flame_y, 256, listed_part(e, 0, 1), t.flame_value);
    add_back_part(e, midboss_holder_index, 31, 0, 0, 0, nullptr, midboss_holder_frame);
    // order matters: replays draw the launcher type, then the arm type,
    // even when the pool had no room for the holder
    int launcher = sys_rand() % midboss_weapon_types;
    int arm = sys_rand() % midboss_weapon_types;
    const short* weapon_index = t.weapon_index[launcher];
    EnemyPart* holder = midboss_holder(e);
    if (holder) {
        holder->interval = launcher;
        holder->counter = arm;
        holder->work_i[0] = weapon_index[0];
        holder->work_i[1] = weapon_index[1];
    }
    add_listed_part(e, 2, 0, 31, 0, t.hip_y, 768, nullptr, midboss_hip_frame);
    add_listed_part(e, 2, 2, 31, 0, 0, 768, listed_part(e, 1, 0), midboss_knee_frame);
    add_listed_part(e, 2, 1, 31, 0, t.foot_y, 768, listed_part(e, 1, 2), midboss_foot_frame);
    make_launcher_pieces(e, t, launcher, false);
    attach_enemy_part(weapon_index[1], 31, 0, &e, nullptr, t.arm_frame[arm], 0, -16);
    make_launcher_pieces(e, t, launcher, true);
}

void appear(Enemy& e, const WalkerMidboss& t)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = t.hp;
    e.score_value = boss_score_value(t.hp);
    for (int c = 0; c < 3; ++c) {
        e.hit_radius[c] = t.circles[c][0];
        e.hit_x[c] = t.circles[c][1];
        e.hit_y[c] = t.circles[c][2];
    }
    e.box_half_width = t.box_half_width;
    e.box_top = t.box_top;
    e.box_bottom = t.box_bottom;
    e.y = e.y - t.box_bottom + feet_below_spawn;
    face_enemy_toward_player(e);
    // a full part pool frees the record here; the rest still runs, so the
    // driver counts the mid-boss off at once and the stage clears
    make_parts(e, t);
    boss_appear(e, 1, midboss_hold, nullptr, pointer_radius);
    e.homing_circle = 0;
    e.liquid_damage = t.liquid_damage;
}

// The jump heading's velocity, then the body moved along it; the wall
// angle of the move (or -1, or 1024 when stuck).
int move_along_heading(Enemy& e, const WalkerMidboss& t, uint8_t* touched)
{
    int a = truncated_angle(e.heading);
    e.vx = cos_table[a] * e.work_d4;
    e.vy = sin_table[a] * e.work_d4;
    *touched = 0;
    return move_circle_flagged(&e.x, &e.y, t.box_half_width, t.box_top, t.box_bottom, nullptr, e.x + e.vx,
                               e.y + e.vy, move_step, touched);
}

void start_rise(Enemy& e)
{
    e.heading = straight_up;
    e.work_d4 = 1.0;
    e.counter = 0;
    e.phase = rising;
    e.airborne = 1;
}

void walk(Enemy& e, const WalkerMidboss& t, bool weapons_idle)
{
    double tx = player_target_x();
    double target = e.x > tx ? tx + walk_distance : tx - walk_distance;
    double low = walk_inset - scroll_x, high = view_width - scroll_x - walk_inset;
    if (target < low) target = low;
    if (target > high) target = high;
    if (std::fabs(e.target_x - target) >= walk_keep) e.target_x = target;
    if (std::fabs(e.x - e.target_x) <= walk_stop) e.direction = 0;
    else e.direction = e.x <= e.target_x ? 1 : -1;

    turn_facing_toward_player(e, weapons_idle && !e.airborne ? 1 : 0, 0, 1);
    double speed = !weapons_idle || e.counter >= jump_request ? 0 : t.walk_speed;
    if (move_ground_walker(e, walker_probe, speed, walk_acceleration, 0, 0)) {
        e.state = boss_last_blast_state;
        return;
    }
    if (probe_ground_under_enemy(e, standing_tiles, tread_damage, 1)) e.counter = jump_request;

    if (e.counter >= jump_request && is_settled(e.facing) && weapons_idle && !e.airborne && e.vx == 0) {
        start_rise(e);
        e.target_x = find_landing_column(e, nullptr, 0, player_target_x(), -landing_beyond);
        e.facing_target = e.x > e.target_x ? 0 : 255;
        e.target_y = e.y - jump_height;
    }
}

void rise(Enemy& e, const WalkerMidboss& t)
{
    if (e.phase == rising && e.y <= e.target_y) e.phase = at_top;
    e.work_d4 = step_toward(e.work_d4, t.rise_speed, rise_acceleration);
    uint8_t touched = 0;
    int wall = move_along_heading(e, t, &touched);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall >= 0) {
        e.heading = wall;
        e.heading_copy = static_cast<short>(wall);
        e.phase = at_top;
        e.work_d4 *= 0.5;
    }
    if (e.phase == at_top) {
        e.counter = 0;
        if (e.heading >= 128 && e.heading <= 384) {
            e.phase = braking;
        } else {
            e.phase = leaping;
            e.work_d4 = 1.0;
            e.direction = e.x <= e.target_x ? 1 : -1;
        }
    }
    if (touched) e.phase = braking;
}

void leap(Enemy& e, const WalkerMidboss& t)
{
    short goal = e.direction == -1 ? 512 : 0;
    e.heading = turn_toward_angle(goal, e.heading, leap_turn);
    int d = std::abs(angle_difference(goal, static_cast<short>(truncated_angle(e.heading))));
    double cap = (516 - d) * t.leap_speed / 516.0;
    if (e.phase == leaping) {
        double distance = std::fabs(e.target_x - e.x);
        if (distance < leap_slow_reach) {
            cap = distance * cap * 0.03125;
            if (cap < leap_crawl) cap = leap_crawl;
            if (e.work_d4 > cap) e.work_d4 = cap;
        }
        bool passed = e.direction == 1 ? e.x >= e.target_x : e.x <= e.target_x;
        if (passed) e.phase = braking;
    }
    if (e.phase == braking) cap = 0;
    e.work_d4 = step_toward(e.work_d4, cap, leap_acceleration);
    uint8_t touched = 0;
    int wall = move_along_heading(e, t, &touched);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall >= 0) {
        e.work_d4 *= 0.5;
        e.heading = wall;
        if (wall >= 128 && wall <= 384) {
            e.phase = braking;
        } else {
            start_rise(e);
            e.target_y -= climb_higher;
            if (e.target_y < 0) e.phase = braking;
        }
    }
    if (e.work_d4 == 0) {
        e.phase = landing;
        e.counter = 0;
    }
    if (touched) e.phase = landing;
}

void land(Enemy& e)
{
    if (move_ground_walker(e, walker_probe, 0, walk_acceleration, 0, 0)) {
        e.state = boss_last_blast_state;
        return;
    }
    probe_ground_under_enemy(e, standing_tiles, tread_damage, 0);
    if (e.airborne) return;
    if (is_outside_view(e.x, e.y, landing_view_margin, 1.0)) {
        restart_boss_shake();
        request_sound(se_quake);
    }
    e.counter = 0;
    e.heading = 0;
    e.work_d4 = 0;
    e.phase = walking;
}

void turn_in_air(Enemy& e)
{
    if (e.appear_phase != 0) return;
    if (e.facing_target < 0) e.facing_target = e.facing <= 127 ? 0 : 255;
    e.facing = step_toward<short>(e.facing, e.facing_target, facing_turn);
    e.frame = is_settled(e.facing) ? 0 : 1;
}

void live(Enemy& e, const WalkerMidboss& t)
{
    e.contact_cooldown = 0.0;
    EnemyPart* holder = midboss_holder(e);
    bool weapons_idle = is_idle(midboss_weapon(e, 0)) && is_idle(midboss_weapon(e, 1));
    bool was_settled = is_settled(e.facing);
    switch (e.phase) {
    case walking: walk(e, t, weapons_idle); break;
    case rising:
    case at_top:
        turn_in_air(e);
        rise(e, t);
        break;
    case leaping:
    case braking:
        turn_in_air(e);
        leap(e, t);
        break;
    case landing:
        turn_in_air(e);
        land(e);
        break;
    default: break;
    }
    // the turning view of the loadout it carries
    if (e.frame == 1 && holder) e.frame = static_cast<short>(1 + 3 * holder->interval + holder->counter);
    if (was_settled && !is_settled(e.facing) && !e.airborne)
        spawn_effect(turn_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
    if (e.state == boss_last_blast_state) screen_flash = boss_flash_start;
}

void fall_as_wreck(Enemy& e, const WalkerMidboss& t)
{
    e.work_d0 += e.vy;   // the distance fallen
    e.rough_radius = t.wreck_rough_radius;
    int landed = fall_boss_wreck(e, t.wreck_landing_margin, wreck_spread, blast_medium_plain);
    e.rough_radius = rough_radius;
    if (landed) e.state = boss_last_blast_state;
}

}  // namespace

void update_walker_midboss(Enemy& e, const WalkerMidboss& t)
{
    switch (e.state) {
    case enemy_spawned: appear(e, t); break;
    case enemy_live: live(e, t); break;
    case enemy_dying:
        begin_boss_wreck(e, 0, true, blast_large);
        e.work_d0 = 0;
        break;
    case boss_wreck_state: fall_as_wreck(e, t); break;
    case boss_last_blast_state: finish_boss_wreck(e, true, false); break;
    default: break;
    }
    register_boss_gauge(e, 0);
}
