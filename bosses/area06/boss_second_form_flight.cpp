// The flight the area-6 boss's second form and its pieces share.
#include "bosses/area06/boss_second_form_roles.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr double fastest = 3.2, slower_per_piece = 0.1;
constexpr double chase_turn = 4.8, edge_turn = 32;
constexpr double clock_view_margin = 32;
constexpr int speed_steps = 32;
constexpr double lunge_base = 4.8, lunge_per_level = 0.8;
constexpr double lunge_slow_within = 32, slowest_lunge = 0.1;

}  // namespace

double a6_lunge_step(double remaining)
{
    // The full step grows with difficulty. At level 2 it is 2 × 0.8 + 4.8 = 6.4 px a frame, and a
    // remaining of zero or less keeps this full step.
    double d = difficulty * lunge_per_level + lunge_base;
    // Inside the last 32 px the step scales with the distance left: 16 px left at 6.4 gives 16 ×
    // 6.4 / 32 = 3.2. The 0.1 floor keeps the final approach from shrinking toward nothing.
    if (remaining > 0 && remaining < lunge_slow_within) {
        double slowed = remaining * d / lunge_slow_within;
        d = slowed > slowest_lunge ? slowed : slowest_lunge;
    }
    return d;
}

// Each unit of boss_script_state takes 0.1 off the 3.2, so a count of 12 gives 2.0.
double a6_second_form_top_speed() { return fastest - boss_script_state * slower_per_piece; }

bool a6_attack_clock_held(const Enemy& e)
{
    return player.destroyed_timer != 0 || e.appear_phase != 0 ||
           is_outside_view(e.x, e.y, clock_view_margin, 1.0) != 0;
}

double a6_steer_toward(Enemy& e, double goal_x, double goal_y, double top_speed)
{
    short a = angle_to_point(e.x, e.y, goal_x, goal_y);
    e.heading = turn_toward_angle(a, e.heading, chase_turn);
    double wanted = turn_falloff_speed(a, e.heading, top_speed);
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(a, e.heading, edge_turn);
        wanted = 0;
    }
    return wanted;
}

bool a6_fly_and_bounce(Enemy& e, double wanted, double top_speed)
{
    // At top speed 3.2 the speed moves by 0.1 a frame, so braking from 3.2 to rest takes 32
    // frames.
    e.work_d4 = step_toward(e.work_d4, wanted, top_speed / speed_steps);
    int moved = fly_and_bounce_off(e);
    // True only when fly_and_bounce_off gives a non-negative result other than wall_stopped.
    return moved >= 0 && moved != wall_stopped;
}
