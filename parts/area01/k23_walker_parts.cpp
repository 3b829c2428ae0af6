// Part kind 23 of areas 1, 2 and 5: the pieces of the armed walker. Frames
// 0-3 are the jointed legs (hip, foot, two lower bones), 4 the main gun on
// its arm and 5 the partner gun riding on it; the main gun fires a burst,
// then has the partner lob one shot upward.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/area_guns.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// Frames below main_gun_frame are legs; main_gun_frame is the main gun and any higher frame runs
// as the partner.
constexpr int hip_frame = 0, foot_frame = 2, main_gun_frame = 4;
// The hip stores upper_bone in interval and lower_bone in counter; a lower piece copies its
// parent's interval into offset_y, so 12 under the hip and 0 with no parent.
constexpr int upper_bone = 12, lower_bone = 13;
constexpr short foot_radius = 5, stride = 9, lift_step = 2;
// On landing a back leg sets landing_pause to 12, which while it stays 12 adds 12 / 3 = 4 to the
// owner's hit_y_offset.
constexpr short landing_recovery = 12;
constexpr int partner_position = 3;   // in the owner's list 2
constexpr double turn_step = 8;
constexpr int aim_phase = 32, hold_phase = 48;
constexpr double view_margin = 32;
constexpr double shot_margin = 64;

// the main gun: bursts of six, then the partner's shot
constexpr int main_interval = 64, burst_interval = 8;
constexpr double orbit_radius = 2.0;
constexpr short main_rest_left = 384, main_rest_right = 128;
constexpr double main_muzzle_side = 8;
constexpr double main_speed = 3.4;
constexpr double main_late_turn = 0.4;
// Main shots fall at phases 54, 63, 72, 81, 90 and 99; the beat at 108 ends the burst.
constexpr int main_beat = 9;
constexpr int burst_shots = 6;
constexpr int main_bullet = 1;
constexpr double main_recoil = 6.0;

// the partner: one shot into the upper quadrant on the owner's side
constexpr short partner_rest_left = 512, partner_rest_right = 0;
constexpr double partner_speed = 1.8;
constexpr double partner_muzzle_along = 20;
constexpr int partner_beat = 5;
constexpr int partner_bullet = 18;
constexpr double partner_recoil = 4.0;

// Back legs are those drawn below full brightness; only they update the owner's landing pause, hit
// offset and heading copy.
bool is_back_leg(const EnemyPart& p) { return p.brightness < 255; }

void start_leg(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = 32;
    // The pose keeps the starting angle truncated, taken before the foot's own angle is zeroed.
    p.pose_angle = static_cast<short>(std::trunc(p.angle));
    if (p.frame == hip_frame) {
        p.interval = upper_bone;
        p.counter = lower_bone;
        for (double& d : p.work_d) d = 0;
    } else if (p.frame == foot_frame) {
        p.angle = 0;
    } else {
        p.offset_y = p.parent_part ? p.parent_part->interval : 0;
        for (double& d : p.work_d) d = 0;
    }
}

void run_leg(EnemyPart& p)
{
    Enemy& o = *p.owner;
    aim_arm_part(o, p, foot_radius, stride, lift_step, 0);
    if (!is_back_leg(p)) return;
    if (o.airborne == 0 && o.was_airborne == 1) o.landing_pause = landing_recovery;
    if (p.frame != foot_frame) return;
    // Any facing other than 0 or 255 counts as turning and zeroes the hit offset.
    bool turning = o.facing != 0 && o.facing != 255;
    // Example: a cos_table entry of 0.7 gives trunc(5.6) = 5, plus 12 / 3 = 4 just after landing,
    // so hit_y_offset is 9.
    o.hit_y_offset = turning ? 0
                             : static_cast<short>(static_cast<int>(std::fabs(8 * cos_table[reduce_angle(p.pose_angle)])) +
                                                  o.landing_pause / 3);
    o.heading_copy = p.pose_angle;
}

// Only the main gun gets a fire interval, a first delay and work_i[1] = 1; the partner is set up
// idle and waits to be triggered.
void start_gun(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = 32;
    p.countdown = 0;
    if (p.frame == main_gun_frame) {
        p.interval = scaled_interval(main_interval, 0);
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 4);
        p.work_i[1] = 1;
    }
}

// Held while the player is being destroyed or not in front, the owner is appearing or airborne, or
// the muzzle is beyond view_margin outside the view.
bool is_main_gun_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 || o.airborne ||
           is_outside_view(area_muzzle_x(p, 0, main_muzzle_side), area_muzzle_y(p, 0, main_muzzle_side), view_margin,
                           1.0);
}

void run_main_gun(EnemyPart& p)
{
    // the gun mount, then the bob on top: not the bobbing mount, as the
    // recoil draws this gun back twice, along its aim before and after the
    // mirror
    mount_area_gun(p, false);
    orbit_part_around_owner(p, orbit_radius);
    mirror_part_aim(p);
    EnemyPart* partner = listed_part(*p.owner, 2, partner_position);
    if (partner) {
        // The partner rides on the main gun, pushed back from it by its own recoil along its
        // base_angle.
        partner->x = p.x - rotated_offset_x(0.0, partner->recoil, 0, partner->base_angle);
        partner->y = p.y - rotated_offset_y(0.0, partner->recoil, 0, partner->base_angle);
    }
    double rest = rest_angle_of(p, main_rest_left, main_rest_right);
    // Triggers alternate on work_i[0]: 0 starts the burst and sets the short burst_interval wait,
    // 1 sets the partner firing and restores main_interval.
    if (run_fire_clock(p, is_main_gun_held(p))) {
        if (p.work_i[0] == 0) {
            p.phase = 1;
            p.counter = 0;
            p.work_i[0] = 1;
            p.interval = scaled_interval(burst_interval, 0);
        } else {
            if (partner) partner->phase = 1;
            p.work_i[0] = 0;
            p.interval = scaled_interval(main_interval, 0);
        }
    }
    if (p.phase > 0) {
        double mx = area_muzzle_x(p, 0, main_muzzle_side), my = area_muzzle_y(p, 0, main_muzzle_side);
        double aim = front_arc_aim(p, mx, my, main_speed);
        ++p.phase;
        p.countdown = 0;
        if (p.phase > hold_phase && p.phase % main_beat == 0) {
            ++p.counter;
            if (p.counter <= burst_shots) {
                // The shot leaves from the muzzle root along the angle from before this frame's
                // turn, which comes after the firing check.
                fire_area_bullet(main_bullet, mx, my, main_speed, p.base_angle, shot_margin);
                p.recoil = main_recoil;
            }
            // Losing the player ends the burst on this beat by pushing counter to burst_shots + 1.
            if (!is_player_in_front_of_part(p)) p.counter = burst_shots + 1;
        }
        p.base_angle = turn_toward_angle(aim, p.base_angle, p.phase <= aim_phase ? turn_step : main_late_turn);
        if (p.counter == burst_shots + 1) {
            p.phase = 0;
            p.counter = 0;
            p.work_i[1] = -p.work_i[1];
        }
    } else {
        p.base_angle = turn_toward_angle(rest, p.base_angle, turn_step);
    }
    // While the partner's shot runs, the main gun's countdown stays at zero, as during its own
    // burst.
    if (partner && partner->phase > 0) p.countdown = 0;
    set_gun_drawn_angle(p);
}

// The partner's aim: upward on the owner's side, level with a player behind.
double partner_aim(const EnemyPart& p)
{
    // The aim is taken from the partner's position shifted by hit_offset_y; a player behind gives
    // 512 for facing 0 and 0 otherwise, else facing 0 clamps into 512-768 and other facings into
    // 768-1024.
    double a = aim_at_player(0, p.x, p.y + p.hit_offset_y, partner_speed);
    bool left = p.owner->facing == 0;
    if (is_target_behind(p)) return left ? 512 : 0;
    return left ? clamp_angle_to_arc(512, 768, 0, a) : clamp_angle_to_arc(768, 1024, 0, a);
}

void run_partner_gun(EnemyPart& p)
{
    mount_area_gun(p, true);
    double rest = rest_angle_of(p, partner_rest_left, partner_rest_right);
    if (p.phase > 0) {
        double aim = partner_aim(p);
        ++p.phase;
        p.countdown = 0;
        // The partner turns only up to aim_phase, then holds the angle it fires along at phase 50.
        if (p.phase <= aim_phase) p.base_angle = turn_toward_angle(aim, p.base_angle, turn_step);
        if (p.phase > hold_phase && p.phase % partner_beat == 0) {
            ++p.counter;
            if (p.counter == 1) {
                fire_area_bullet(partner_bullet, area_muzzle_x(p, partner_muzzle_along, 0),
                                 area_muzzle_y(p, partner_muzzle_along, 0), partner_speed, p.base_angle, shot_margin);
                p.recoil = partner_recoil;
            }
            if (p.counter == 2) {
                p.phase = 0;
                p.counter = 0;
            }
        }
    } else {
        p.base_angle = turn_toward_angle(rest, p.base_angle, turn_step);
    }
    set_gun_drawn_angle(p);
}

}  // namespace

// With no owner nothing happens; state 3 resets to 0, state 1 sets up by frame, and only state 2
// runs the leg, main gun or partner.
void update_part_k23_area1(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    bool leg = p.frame < main_gun_frame;
    if (p.state == 1) {
        if (leg) start_leg(p);
        else start_gun(p);
    }
    if (p.state != 2) return;
    if (leg) run_leg(p);
    else if (p.frame == main_gun_frame) run_main_gun(p);
    else run_partner_gun(p);
}
