// Part kind 10 of the second set: the finned flyer's nose gun and its three
// fins. The gun never aims: it points ahead and fires only while the robot
// is nearly straight ahead. The fins spread and fold with the flight.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// Gun.
constexpr int interval_base = 9;
// Shared by the gun's first delay and by the other parts that call scaled_first_delay with their
// own step, as the owner's stagger between them.
constexpr short first_delay_step = 3;
constexpr double orbit_step = 1.0;
constexpr double side_offset = 8;
// Largest angle_difference between the line to the robot and the gun's heading before off_aim
// holds the clock, in the same angle units as the headings.
constexpr int aim_tolerance = 96;
constexpr int swing_phases = 32;     // burst phases spent turning to rest
constexpr int lead_in = 16;
constexpr int beat = 5;
constexpr double turn_step = 8.0;
constexpr int bullet_kind = 18;
constexpr double muzzle_along = 30;
constexpr double shot_speed = 3.2;
constexpr double shot_margin = 64;
constexpr double shot_recoil = 6.0;

// Fins.
constexpr int second_fin_index = 2, third_fin_index = 1;   // entries of the owner's list 1
// Thresholds on owner.vy: below -0.8 the fins spread, above 0.8 they fold, and in between vx and
// facing decide.
constexpr double climbing = -0.8, falling = 0.8;
// Rows are picked by the fin's frame minus 1, so frame 1 reads {32, 64}.
constexpr short fin_rest_and_spread[3][2] = {{32, 64}, {80, 224}, {128, 384}};   // a, b of fins 1-3

// Only 0 and 255 count as settled; any value between means a turn round is under way, which snaps
// the gun's heading and, once it ends, the fin's angle.
bool is_settled(short facing) { return facing == 0 || facing == 255; }

void update_gun(EnemyPart& gun)
{
    if (gun.state == 3) {
        gun.state = 0;
        return;
    }
    Enemy& owner = *gun.owner;
    if (gun.state == 1) {
        gun.state = 2;
        gun.rough_radius = 32;
        gun.phase = 0;
        gun.counter = 0;
        gun.work_i[0] = 0;
        gun.interval = scaled_interval(interval_base, 0);
        gun.countdown = scaled_first_delay(owner, gun.interval, 0, first_delay_step);
        gun.back_brightness = 255;
    }
    if (gun.state != 2) return;
    mount_bobbing_part(gun, false, orbit_step);
    set_owner_angle_from_part(gun);

    // The side point sits 8 units off the gun's axis, on the other side while facing is 255; ox
    // and oy are that point turned with base_angle and serve both the aim test and the view test.
    double side = gun.facing == 255 ? -side_offset : side_offset;
    double ox = rotated_offset_x(gun.x, 0, side, gun.base_angle);
    double oy = rotated_offset_y(gun.y + gun.hit_offset_y, 0, side, gun.base_angle);
    // The heading the gun swings back to follows the owner's facing: 512 while it is 0, otherwise
    // 0; the snap further down uses the same pair.
    double rest = owner.facing == 0 ? 512 : 0;
    short toward = angle_to_point(ox, oy, player_target_x(), player_target_y());
    // The gun never turns to the robot, so off_aim keeps the clock held until the robot lies
    // within 96 units of where the gun already points.
    bool off_aim = std::abs(angle_difference(toward, static_cast<short>(truncated_angle(gun.base_angle)))) >
                   aim_tolerance;
    bool gated = player.destroyed_timer != 0 || !is_player_in_front_of_part(gun) || owner.appear_phase != 0 ||
                 is_outside_view(ox, oy, 0, 1.0) || off_aim;
    // Only the start of a burst is gated; once phase is set, the block below runs the burst to its
    // end whatever the gate says.
    if (run_fire_clock(gun, gated)) {
        gun.interval = scaled_interval(interval_base, 0);
        gun.phase = 1;
        gun.counter = 0;
        gun.work_i[0] = 0;
    }
    // phase and work_i[0] rise together from the firing frame, so work_i[0] is phase minus 1.
    // Phases 2 to 32 swing the gun to rest; by then work_i[0] is past lead_in, so work_i[0] 35
    // fires the single shot and 40 ends the burst.
    if (gun.phase > 0) {
        ++gun.phase;
        ++gun.work_i[0];
        // Held at 0 for the whole burst so the next interval runs from the burst's end, as with
        // the flyer eye.
        gun.countdown = 0;
        if (gun.phase <= swing_phases) {
            gun.base_angle = turn_toward_angle(rest, gun.base_angle, turn_step);
        } else if (gun.work_i[0] > lead_in && gun.work_i[0] % beat == 0) {
            ++gun.counter;
            if (gun.counter == 1) {
                double mx = rotated_offset_x(gun.x, muzzle_along, side, gun.base_angle);
                double my = rotated_offset_y(gun.y + gun.hit_offset_y, muzzle_along, side, gun.base_angle);
                spawn_enemy_bullet(bullet_kind, 1, 0, 0, 0, mx, my, shot_speed, gun.base_angle, shot_margin, 0);
                gun.recoil = shot_recoil;
            }
            if (gun.counter == 2) gun.phase = 0;
        }
    } else {
        gun.base_angle = turn_toward_angle(rest, gun.base_angle, turn_step);
    }
    // While the owner is appearing or the gun is mid-turn, the heading is set outright to the rest
    // side for the owner's facing instead of being turned.
    if (owner.appear_phase != 0 || !is_settled(gun.facing)) gun.base_angle = owner.facing <= 127 ? 512 : 0;
    // The drawn angle is base_angle turned by 512 while the gun's facing is 127 or less, and
    // base_angle itself otherwise.
    gun.angle = gun.facing <= 127 ? reduce_angle_double(gun.base_angle + 512) : gun.base_angle;
}

// Folded (0) while falling or flying forward, spread (b) while climbing or
// backing off, at rest (a) while hovering; mirrored while facing right.
short fin_target(const EnemyPart& fin, const Enemy& owner, short a, short b)
{
    // A facing other than 0 or 255 in level flight takes a. Mirror example: fin 2 hovering while
    // facing 255 has a = 80 and ends at 1024 - 80 = 944.
    short target;
    if (owner.vy < climbing) target = b;
    else if (owner.vy > falling) target = 0;
    else if (fin.facing == 0) target = owner.vx < 0 ? 0 : owner.vx > 0 ? b : a;
    else if (fin.facing == 255) target = owner.vx > 0 ? 0 : owner.vx < 0 ? b : a;
    else target = a;
    if (fin.facing == 255) target = static_cast<short>(reduce_angle(1024 - target));
    return target;
}

void update_fin(EnemyPart& fin)
{
    Enemy& owner = *fin.owner;
    if (fin.state == 1) {
        fin.state = 2;
        fin.interval = 0;
        fin.back_brightness = 255;
        fin.rough_radius = 16;
        fin.pose_angle = static_cast<short>(fin.angle);
    }
    if (fin.state < 2) return;
    // Frames 1 to 3 give rows 0 to 2, since update_part_k10_std2 sends only those frames here.
    int which = fin.frame - 1;
    // Read before facing is copied from the owner, so turned_round can see a turn that ends on
    // this frame.
    short was_facing = fin.facing;
    fin.facing = owner.facing;
    place_part_on_owner(fin);
    if (which == 0) {
        // the chain is laid last, after every fin has run, from the first fin out
        if (EnemyPart* second = listed_part(owner, 0, second_fin_index)) place_part_on_parent(*second);
        if (EnemyPart* third = listed_part(owner, 0, third_fin_index)) place_part_on_parent(*third);
    }
    short target = fin_target(fin, owner, fin_rest_and_spread[which][0], fin_rest_and_spread[which][1]);
    bool turned_round = !is_settled(was_facing) && is_settled(fin.facing);
    // During the owner's appearance, or on the frame a turn round ends, the fin jumps straight to
    // its target instead of turning 8 units a frame toward it.
    if (owner.appear_phase != 0 || turned_round) fin.angle = target;
    else fin.angle = turn_toward_angle(target, fin.angle, turn_step);
}

}  // namespace

void update_part_k10_std2(EnemyPart& part)
{
    // The owner is checked once here for the gun and the fins alike, since both dereference it
    // without a check.
    if (part.state == 0 || !part.owner) return;
    // Frame is the role switch: 1 to 3 are the fins, and any other frame is the nose gun.
    if (part.frame >= 1 && part.frame <= 3) update_fin(part);
    else update_gun(part);
}
