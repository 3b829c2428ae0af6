// Part kind 22 of areas 1, 2 and 5: the pieces of the area flyer. Frames
// 0-2 are its swinging leg, 4 the gun under its body and 5 the head gun; the
// gun fires two bursts of its own, then lets the head fire one shot.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/area_guns.h"
#include "parts/shared/flyer_leg.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// Frames below first_gun_frame are leg pieces; gun_frame is the gun, and every other frame from
// first_gun_frame up runs as the head.
constexpr int gun_frame = 4;
constexpr int first_gun_frame = 3;
constexpr int head_position = 4;   // in the owner's list 2
constexpr short rest_left = 384, rest_right = 128;
constexpr double turn_step = 8, slow_turn_step = 1.6;
// Phase counts up from 1 each frame of a shot cycle: the part turns toward its aim up to aim_phase
// and may fire only after hold_phase.
constexpr int aim_phase = 32, hold_phase = 48;
constexpr double view_margin = 32;
constexpr FlyerLeg flyer_leg = {32, 9};

// the head: one shot after its aim
constexpr double head_speed = 2.8;
constexpr double head_muzzle_side = 10, head_muzzle_along = 21;
// With head_beat 5 the head fires at phase 50, the first multiple past hold_phase, and ends its
// cycle at 55.
constexpr int head_beat = 5;
constexpr int head_bullet = 17;
constexpr double head_recoil = 8.0;

// the gun: bursts of six
constexpr double gun_speed = 3.4;
constexpr double gun_muzzle_side = 13, gun_muzzle_along = 28;
// Gun shots land at phases 64, 80, 96, 112, 128 and 144; the seventh beat, at 160, ends the burst.
constexpr int gun_beat = 16;
constexpr int burst_shots = 6;
constexpr int gun_bullet = 1;
constexpr double gun_recoil = 6.0;
constexpr int cycle_length = 3;    // burst, burst, head shot
constexpr int burst_interval = 48, head_interval = 32;
constexpr double shot_margin = 64;

// Only the gun gets an interval and a first delay from scaled_first_delay; work_i[1] starts at 1
// and flips sign after each finished burst.
void start_gun(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = 32;
    p.countdown = 0;
    if (p.frame == gun_frame) {
        p.interval = scaled_interval(burst_interval, 0);
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 4);
        p.work_i[1] = 1;
        p.behind_when_left = 1;
    } else {
        p.behind_when_right = 1;
    }
}

void run_head(EnemyPart& p)
{
    mount_area_gun(p, false);
    double rest = rest_angle_of(p, rest_left, rest_right);
    // the area-1 flyer's head stays quiet below the top difficulty
    if (area_of_stage(-1) == 1 && difficulty < 4) p.phase = 0;
    if (p.phase <= 0) {
        p.base_angle = turn_toward_angle(rest, p.base_angle, turn_step);
    } else {
        double mx = area_muzzle_x(p, 0, head_muzzle_side), my = area_muzzle_y(p, 0, head_muzzle_side);
        double aim = front_arc_aim(p, mx, my, head_speed);
        ++p.phase;
        p.countdown = 0;
        if (p.phase <= aim_phase) p.base_angle = turn_toward_angle(aim, p.base_angle, turn_step);
        if (p.phase > hold_phase && p.phase % head_beat == 0) {
            ++p.counter;
            if (p.counter == 1) {
                fire_area_bullet(head_bullet, area_muzzle_x(p, head_muzzle_along, head_muzzle_side),
                                 area_muzzle_y(p, head_muzzle_along, head_muzzle_side), head_speed, p.base_angle,
                                 shot_margin);
                p.recoil = head_recoil;
            }
            if (p.counter == 2) {
                p.phase = 0;
                p.counter = 0;
            }
        }
    }
    set_gun_drawn_angle(p);
}

// The gun's clock is held while the player is being destroyed, the owner's phase is negative or it
// is still appearing, the player is not in front, or the muzzle lies outside the view by
// view_margin.
bool is_gun_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || o.phase < 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 ||
           is_outside_view(area_muzzle_x(p, 0, gun_muzzle_side), area_muzzle_y(p, 0, gun_muzzle_side), view_margin,
                           1.0);
}

void run_gun(EnemyPart& p)
{
    mount_area_gun(p, false);
    EnemyPart* head = listed_part(*p.owner, 2, head_position);
    double rest = rest_angle_of(p, rest_left, rest_right);
    // Each trigger advances work_i[0] through 0, 1, 2: positions 0 and 1 start a burst of the
    // gun's own, 2 hands the head its single shot.
    if (run_fire_clock(p, is_gun_held(p))) {
        int& w = p.work_i[0];
        if (w == 0 || w == 1) {
            p.phase = 1;
            p.counter = 0;
        } else if (head) {
            head->phase = 1;
        }
        w = (w + 1) % cycle_length;
        // Trace: after the first burst w is 1 and after the second 2, both waiting burst_interval;
        // after the head's turn w is 0 and the wait is head_interval.
        p.interval = scaled_interval(w > 0 ? burst_interval : head_interval, 0);
    }
    if (p.phase > 0) {
        double mx = area_muzzle_x(p, 0, gun_muzzle_side), my = area_muzzle_y(p, 0, gun_muzzle_side);
        double aim = front_arc_aim(p, mx, my, gun_speed);
        ++p.phase;
        p.countdown = 0;
        // Past aim_phase the gun keeps tracking at slow_turn_step instead of freezing as the head
        // does.
        p.base_angle = turn_toward_angle(aim, p.base_angle, p.phase <= aim_phase ? turn_step : slow_turn_step);
        if (p.phase > hold_phase && p.phase % gun_beat == 0) {
            ++p.counter;
            if (p.counter <= burst_shots) {
                fire_area_bullet(gun_bullet, area_muzzle_x(p, gun_muzzle_along, gun_muzzle_side),
                                 area_muzzle_y(p, gun_muzzle_along, gun_muzzle_side), gun_speed, p.base_angle,
                                 shot_margin);
                p.recoil = gun_recoil;
            }
            // With the player no longer in front the counter jumps to burst_shots + 1, so the
            // check below ends the burst on this same beat.
            if (!is_player_in_front_of_part(p)) p.counter = burst_shots + 1;
        }
        if (p.counter == burst_shots + 1) {
            p.phase = 0;
            p.counter = 0;
            p.work_i[1] = -p.work_i[1];
        }
    } else {
        p.base_angle = turn_toward_angle(rest, p.base_angle, turn_step);
    }
    // While the head's shot runs the gun's countdown stays at zero, as it does during the gun's
    // own burst.
    if (head && head->phase > 0) p.countdown = 0;
    set_gun_drawn_angle(p);
}

}  // namespace

// Leg frames swing every frame whatever the state; gun frames use state 3 to reset to 0, state 1
// to set up, and run only in state 2.
void update_part_k22_area1(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame < first_gun_frame) {
        swing_flyer_leg(p, flyer_leg);
        return;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) start_gun(p);
    if (p.state != 2) return;
    if (p.frame == gun_frame) run_gun(p);
    else run_head(p);
}
