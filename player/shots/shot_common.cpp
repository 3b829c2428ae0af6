/*
 * Helpers that the shot kinds share. Each one works on a single slot of the player_shots table.
 * start_shot copies a kind's starting values into the slot and sets state 2 (live).
 * run_plain_pattern moves a live shot and steps its flight pictures, and once the state is 3 it
 * hands the slot to run_standard_vanish, which steps the spark pictures and then frees the slot.
 * Both picture steppers test the slot's counter, which update_player_shots increments after each
 * member call.
 */
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

// The vanish shows pictures 8 to 11, and each one changes on a multiple of three counter ticks.
constexpr int vanish_first_frame = 8;
constexpr int vanish_last_frame = 11;
constexpr int vanish_ticks = 3;
constexpr int flight_ticks = 3;

}  // namespace

// The angle is reduced before it indexes the tables, so any int is accepted. The slot's speed must
// already be set, as start_shot sets it just before calling this.
void set_velocity_along(short slot, int angle)
{
    PlayerShotTable& s = player_shots;
    int a = reduce_angle(angle);
    s.vx[slot] = s.speed[slot] * cos_table[a];
    s.vy[slot] = s.speed[slot] * sin_table[a];
}

short direction_of_velocity(short slot)
{
    return angle_to_point(0, 0, player_shots.vx[slot], player_shots.vy[slot]);
}

void start_shot(short slot, const ShotStart& start)
{
    PlayerShotTable& s = player_shots;
    s.speed[slot] = start.speed;
    // Copying stops at the first radius of 0 or after three circles. Circles past that point are
    // not written here.
    for (int i = 0; i < 3 && start.circles[i].radius > 0; ++i) {
        s.circle_radius[slot][i] = start.circles[i].radius;
        s.circle_offset_x[slot][i] = start.circles[i].along;
        s.circle_offset_y[slot][i] = start.circles[i].across;
        s.circle_multiplier[slot][i] = 1.0;
    }
    s.damage[slot] = start.damage;
    s.muzzle_scale[slot] = start.muzzle_scale;
    s.view_margin[slot] = start.view_margin;
    s.rough_radius[slot] = start.rough_radius;
    s.ends_on_hit[slot] = start.ends_on_hit;
    s.can_hit[slot] = 1;
    // Starts at 0 so that the shared walk can raise it to muzzle_scale once the counter passes 2.
    s.scale[slot] = 0;
    set_velocity_along(slot, s.heading[slot]);
    s.frame[slot] = 4;
    if (start.sound >= 0) request_sound(start.sound);
    s.state[slot] = 2;
}

void run_standard_vanish(short slot)
{
    PlayerShotTable& s = player_shots;
    // On the first vanish update the counter becomes 1. Frame 8 is then shown at counters 1 and 2,
    // then 9, 10 and 11 three ticks each, and at counter 12 the frame reaches 12 and the slot is
    // freed.
    if (!s.vanish_started[slot]) {
        s.vanish_started[slot] = 1;
        s.counter[slot] = 1;
    }
    // A flight frame from 4 to 7 jumps straight to the first spark.
    if (s.frame[slot] < vanish_first_frame) s.frame[slot] = vanish_first_frame;
    if (s.counter[slot] % vanish_ticks == 0) ++s.frame[slot];
    if (s.frame[slot] > vanish_last_frame) free_shot(slot);
}

void step_flight_frame(short slot, int first, int wrap_at)
{
    PlayerShotTable& s = player_shots;
    // With first 4 and wrap_at 8, the frames run 4, 5, 6, 7, 4 and so on, changing only on
    // counters that are multiples of 3.
    if (s.counter[slot] % flight_ticks != 0) return;
    ++s.frame[slot];
    if (s.frame[slot] >= wrap_at) s.frame[slot] = first;
}

void move_by_velocity(short slot)
{
    player_shots.x[slot] += player_shots.vx[slot];
    player_shots.y[slot] += player_shots.vy[slot];
}

void run_plain_pattern(short slot)
{
    int state = player_shots.state[slot];
    if (state == 2) {
        step_flight_frame(slot, 4, 8);
        move_by_velocity(slot);
    } else if (state == 3) {
        run_standard_vanish(slot);
    }
}

int current_robot_hp()
{
    int r = run.current_robot;
    // Any current_robot outside 0..robot_count-1 reads as 0 hit points.
    return r >= 0 && r < robot_count ? run.robot_hp[r] : 0;
}

double screen_x_of(double x) { return screen_coordinate(x, scroll_x, screen_shake.offset_x); }
