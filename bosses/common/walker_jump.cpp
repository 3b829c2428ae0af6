// The heavy walkers' jump: straight up to a height above where it stood, a
// leap that turns toward the landing column and slows on reaching it, and a
// landing that shakes the view when it comes down off screen.
#include <cmath>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/walker_jump.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr double feet_below_spawn = 8;
constexpr short walker_probe = 16;
constexpr double walker_acceleration = 0.25;
constexpr double climb_higher = 16;
constexpr short straight_up = 768;
constexpr double rise_acceleration = 0.0875;
constexpr double leap_turn = 4.8;
constexpr double leap_acceleration = 0.075;
constexpr double leap_slow_reach = 32;
constexpr double leap_crawl = 0.1;
constexpr short facing_turn = 32;
constexpr double landing_view_margin = 64;

void start_rise(Enemy& e)
{
    e.heading = straight_up;
    e.work_d4 = 1.0;
    e.counter = 0;
    e.phase = walker_rising;
    e.airborne = 1;
}

// The jump heading's velocity, then the body moved along it; the wall angle
// of the move (or -1, or 1024 when stuck). *touched is left 0 for a walker
// that a solid enemy does not stop.
int move_along_heading(Enemy& e, const WalkerGait& g, uint8_t* touched)
{
    set_flight_velocity(e);
    *touched = 0;
    uint8_t touch = 0;
    int wall = move_circle_flagged(&e.x, &e.y, g.box_half_width, g.box_top, g.box_bottom, nullptr, e.x + e.vx,
                                   e.y + e.vy, enemy_move_step, &touch);
    if (g.touch_ends_move) *touched = touch;
    return wall;
}

void rise(Enemy& e, const WalkerGait& g)
{
    if (e.phase == walker_rising && e.y <= e.target_y) e.phase = walker_at_top;
    e.work_d4 = step_toward(e.work_d4, g.rise_speed, rise_acceleration);
    uint8_t touched = 0;
    int wall = move_along_heading(e, g, &touched);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall >= 0) {
        e.heading = wall;
        e.heading_copy = static_cast<short>(wall);
        e.phase = walker_at_top;
        e.work_d4 *= 0.5;
    }
    if (e.phase == walker_at_top) {
        e.counter = 0;
        // the move passes no heading, so a wall leaves its own angle (0 or
        // 768) as the heading, never 128-384: kept as the walkers have it
        if (e.heading >= 128 && e.heading <= 384) {
            e.phase = walker_braking;
        } else {
            e.phase = walker_leaping;
            e.work_d4 = 1.0;
            e.direction = e.x <= e.target_x ? 1 : -1;
        }
    }
    if (touched) e.phase = walker_braking;
}

void leap(Enemy& e, const WalkerGait& g)
{
    short goal = e.direction == -1 ? 512 : 0;
    e.heading = turn_toward_angle(goal, e.heading, leap_turn);
    int d = std::abs(angle_difference(goal, static_cast<short>(truncated_angle(e.heading))));
    double cap = (516 - d) * g.leap_speed / 516.0;
    if (e.phase == walker_leaping) {
        double distance = std::fabs(e.target_x - e.x);
        if (distance < leap_slow_reach) {
            cap = distance * cap * 0.03125;
            if (cap < leap_crawl) cap = leap_crawl;
            if (e.work_d4 > cap) e.work_d4 = cap;
        }
        bool passed = e.direction == 1 ? e.x >= e.target_x : e.x <= e.target_x;
        if (passed) e.phase = walker_braking;
    }
    if (e.phase == walker_braking) cap = 0;
    e.work_d4 = step_toward(e.work_d4, cap, leap_acceleration);
    uint8_t touched = 0;
    int wall = move_along_heading(e, g, &touched);
    if (wall == wall_stopped) {
        e.state = enemy_dying;
        return;
    }
    if (wall >= 0) {
        e.work_d4 *= 0.5;
        e.heading = wall;
        if (g.leap_wall_tilts_body) e.heading_copy = static_cast<short>(wall);
        // the wall's angle, not a heading mirrored off it (the move passes
        // none): 0 or 768, so every wall met in the leap starts a new rise
        if (wall >= 128 && wall <= 384) {
            e.phase = walker_braking;
        } else {
            start_rise(e);
            e.target_y -= climb_higher;
            if (e.target_y < 0) e.phase = walker_braking;
        }
    }
    if (e.work_d4 == 0) {
        e.phase = walker_landing;
        e.counter = 0;
    }
    if (touched) e.phase = walker_landing;
}

bool land(Enemy& e, const WalkerGait& g)
{
    if (move_ground_walker(e, walker_probe, 0, walker_acceleration, 0, 0)) return true;
    probe_ground_under_enemy(e, g.standing_tiles, g.tread_damage, 0);
    if (e.airborne) return false;
    if (is_outside_view(e.x, e.y, landing_view_margin, 1.0)) {
        restart_boss_shake();
        request_sound(se_quake);
    }
    e.counter = 0;
    e.heading = 0;
    e.work_d4 = 0;
    e.phase = walker_on_ground;
    return false;
}

void turn_in_air(Enemy& e)
{
    if (e.appear_phase != 0) return;
    if (e.facing_target < 0) e.facing_target = e.facing <= 127 ? 0 : 255;
    e.facing = step_toward<short>(e.facing, e.facing_target, facing_turn);
    e.frame = is_walker_settled(e.facing) ? 0 : 1;
}

}  // namespace

void shape_walker_body(Enemy& e, int hp, const signed char (&circles)[3][3], const WalkerGait& g)
{
    e.hp = e.hp_max = hp;
    e.score_value = boss_score_value(hp);
    for (int c = 0; c < 3; ++c) {
        e.hit_radius[c] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.box_half_width = g.box_half_width;
    e.box_top = g.box_top;
    e.box_bottom = g.box_bottom;
    e.y = e.y - g.box_bottom + feet_below_spawn;
    face_enemy_toward_player(e);
}

void start_walker_jump(Enemy& e, short side, double offset)
{
    start_rise(e);
    e.target_x = find_landing_column(e, nullptr, side, player_target_x(), offset);
}

bool step_walker_jump(Enemy& e, const WalkerGait& g)
{
    switch (e.phase) {
    case walker_rising:
    case walker_at_top:
        turn_in_air(e);
        rise(e, g);
        return false;
    case walker_leaping:
    case walker_braking:
        turn_in_air(e);
        leap(e, g);
        return false;
    case walker_landing:
        turn_in_air(e);
        return land(e, g);
    default: return false;
    }
}

void raise_walker_turn_dust(const Enemy& e, bool was_settled)
{
    if (was_settled && !is_walker_settled(e.facing) && !e.airborne)
        spawn_effect(walker_turn_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
}
