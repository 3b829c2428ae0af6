// Kind 7 of the second set: a small flyer that drifts near the robot and
// fires single aimed shots.
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard2/flyer_chase.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int placed_limit = 12;
constexpr int leave_after = 512;
constexpr int hp = 20;
constexpr double flight_speed = 1.8;
constexpr int frames_per_loop = 8;
constexpr int animation_ticks = 4;
constexpr int shot_base = 20;
constexpr short first_delay_step = 2;
constexpr double shot_speed = 2.4;
constexpr double shot_margin = 64;
constexpr double view_margin = 32;
constexpr int volley_lead_in = 16;
constexpr int volley_beat = 8;
constexpr double chase_x_base = 51.2;
constexpr double chase_y_base = 25.6;
constexpr double volley_slowdown = 0.25;

void spawn_flyer(Enemy& e)
{
    // A map-placed one (spawn_flag 1) is freed before it appears once its kind already has 12 or
    // more alive (live_last), so extra placements never show.
    KindCount* count = kind_count_of(e.kind);
    if (e.spawn_flag == 1 && count && count->live_last >= placed_limit) {
        e.state = enemy_free;
        return;
    }
    // A return of 1 means the appearance is still running; the rest of the setup then waits for a
    // later frame.
    if (update_enemy_appearance(e, 0, 0, 0.75) == 1) return;
    e.hp = hp;
    e.hp_max = hp;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 7;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 12;
    e.box_half_width = 6;
    e.box_top = 6;
    e.box_bottom = 6;
    e.margin_x = 44;
    e.margin_y = 44;
    e.frame = 0;
    e.work_d4 = flight_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    // The flyer starts heading along whichever side the face toward the player chose, then facing
    // goes back to 0 so the sprite is never mirrored.
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    e.spawn_value = 0;
    e.work_i0 = scaled_interval(shot_base, 0);
    e.work_i1 = 0;
    e.work_i2 = 0;
    e.counter = scaled_first_delay(e, e.work_i0, 0, first_delay_step);
    draw_chase_offsets(e);
    // The cruise speed varies by slot so that a group spreads out: slot 7 gives 7 % 5 = 2, so (2 -
    // 2) * 0.2 + 1.5 = 1.5; slot 9 gives 1.9.
    e.work_d2 = ((e.slot % 5) - 2) * 0.2 + 1.5;
    e.work_d3 = 0;
}

// A volley is a clock in work_i2 that counts up from 1 each frame. At 24, the first multiple of 8
// past 16, work_i1 becomes 1 and the one shot is fired. At 32 work_i1 reaches 2 and the volley
// ends, so each volley fires exactly one bullet.
void control_fire(Enemy& e, short aim)
{
    bool held = player.destroyed_timer != 0 || e.appear_phase != 0 || is_outside_view(e.x, e.y, view_margin, 1.0);
    if (run_fire_clock(e.counter, e.work_i0, held)) {
        e.work_i0 = scaled_interval(shot_base, 0);
        e.work_i1 = 0;
        e.work_i2 = 1;
    }
    if (e.work_i2 <= 0) return;
    ++e.work_i2;
    // The fire clock's counter is held at 0 for the whole volley, so the next interval only starts
    // counting once the volley is over.
    e.counter = 0;
    if (e.work_i2 > volley_lead_in && e.work_i2 % volley_beat == 0) {
        ++e.work_i1;
        if (e.work_i1 == 1) spawn_enemy_bullet(0, 1, 0, 0, 0, e.x, e.y, shot_speed, aim, shot_margin, 0);
    }
    if (e.work_i1 > 1) e.work_i2 = 0;
}

void run_live(Enemy& e)
{
    if (e.state_timer % animation_ticks == 0) e.frame = static_cast<short>((e.frame + 1) % frames_per_loop);
    if (update_enemy_appearance(e, 0, 0, 0.5) == 1) return;
    if (e.spawn_flag == 1) {
        KindCount* count = kind_count_of(e.kind);
        int left = count ? count->live_left : 0;
        // A map-placed one leaves as soon as more than 12 of its kind are alive; at exactly 12 it
        // leaves only after 512 frames in this state.
        e.leave_off_screen = left > placed_limit || (left == placed_limit && e.state_timer >= leave_after) ? 1 : 0;
    }
    set_flight_velocity(e);
    short aim = aim_at_player(0, e.x, e.y, shot_speed);
    control_fire(e, aim);
    double wanted = steer_flyer(e, chase_x_base, chase_y_base);
    // While a volley runs, the target speed is quartered, so the flyer nearly stops to shoot.
    if (e.work_i2 > 0) wanted *= volley_slowdown;
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / 32);
    fly_and_bounce(e);
}

}  // namespace

void update_enemy_k07_std2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_flyer(e); break;
    case enemy_live: run_live(e); break;
    case enemy_dying:
        explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
