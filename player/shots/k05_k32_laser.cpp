// Robot 5's main weapon: a beam that warms up while it shines, follows the
// robot's arm, is cut short by walls and the nearest enemy, and fades as its
// timer runs down; beads run along it.
#include <algorithm>
#include <cstdlib>

#include "core/geometry/body_movement.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"
#include "player/weapons/weapons.h"

namespace {

constexpr int laser_weapon = 10;
constexpr short laser_radius = 16;
constexpr short laser_width = 24;
constexpr int laser_sound = 22;
// Sentinel length meaning no enemy has cut the beam; shine resets beam_length[1] to it each frame.
constexpr double no_contact = 9999.9;
constexpr int warm_step = 9;
constexpr int warm_full = 128;
constexpr int full_damage = 41;
constexpr int weakest_level = 16;     // at this level or below the laser ends
constexpr int facing_tolerance = 64;
constexpr int blend_step = 96;
constexpr int flip_below = 64;        // a faded laser turns to the robot's new side
constexpr int ray_step = 16;
constexpr double bead_ahead = 32;
constexpr int end_frames = 3;

constexpr double bead_step = 16;
constexpr int bead_faded = 8;
constexpr double bead_screen_left = -32;
constexpr double bead_screen_right = 480;

// Brightness 0 to 255 from the laser timer with its sign dropped: timer 16 gives 128, 32 or more
// gives 255, timer 2 gives 16, where shine ends the beam.
int laser_level() { return std::min(255, std::abs(player.laser_timer) * 8); }

// Maps level 0..255 to damage 0..41 with a floor of 2: 255 gives 41, 128 gives 20.58 truncated to
// 20, 16 gives 2.
int damage_of_level(int level) { return static_cast<int>(std::max(2.0, level * full_damage / 255.0)); }

// param_a is the end counter state 3 uses, and param_c the warm-up flag warm_up tests.
void start_laser(short slot)
{
    PlayerShotTable& s = player_shots;
    s.circle_radius[slot][0] = laser_radius;
    s.circle_offset_x[slot][0] = 0;
    s.circle_offset_y[slot][0] = 0;
    s.damage[slot] = damage_of_level(laser_level());
    s.view_margin[slot] = -1;
    s.rough_radius[slot] = 64;
    s.can_hit[slot] = 1;
    s.blend_mode[slot] = blend_additive;
    s.blend_value[slot] = 255;
    s.beam[slot] = 1;
    s.beam_width[slot] = laser_width;
    s.age[slot] = 0;
    s.frame[slot] = 4;
    s.muzzle_scale[slot] = 100;
    s.scale[slot] = 0;
    s.speed[slot] = 0;
    s.vx[slot] = s.vy[slot] = 0;
    request_sound(laser_sound);
    s.beam_length[slot][1] = no_contact;
    s.beam_length[slot][0] = 0;
    s.param_a[slot] = 0;
    s.param_c[slot] = 0;   // warm-up not done
    s.end_x[slot][0] = s.spawn_x[slot];
    s.end_y[slot][0] = s.spawn_y[slot];
    s.state[slot] = 2;
}

void warm_up(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.param_c[slot] != 0) return;
    if (player.laser_timer < 0) {
        // cut short by a robot change: it shines on from what is left
        player.laser_timer = static_cast<short>(-player.laser_timer);
        s.param_c[slot] = 1;
        return;
    }
    // A positive timer climbs by 9 per frame toward 128; landing on 128 ends warm-up.
    player.laser_timer = static_cast<short>(step_toward_int(player.laser_timer, warm_full, warm_step));
    if (player.laser_timer == warm_full) s.param_c[slot] = 1;
}

void turn_with_robot(short slot, int level)
{
    PlayerShotTable& s = player_shots;
    // Within 64 angle units of facing, the beam snaps to the facing angle and its blend steps by
    // 96 toward the current level.
    if (std::abs(angle_difference(player.facing_angle, player.laser_angle)) <= facing_tolerance) {
        player.laser_angle = player.facing_angle;
        s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], level, blend_step));
        return;
    }
    // the robot turned away: the beam fades out and comes back on the new side
    if (s.blend_value[slot] >= 245) s.blend_value[slot] = 244;
    s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], 0, blend_step));
    if (s.blend_value[slot] <= flip_below) player.laser_angle = player.facing_angle;
}

void aim_from_arm(short slot)
{
    PlayerShotTable& s = player_shots;
    s.angle[slot] = s.heading[slot] = player.laser_angle;
    // The beam starts one barrel length of weapon 10 out from the arm pivot; ray_to_wall then
    // moves end 1 out to the first wall, writes that distance into beam_length[0], and breaks
    // tiles with twice the beam's damage.
    double barrel = weapon_barrel_length(laser_weapon);
    s.spawn_x[slot] = rotated_offset_x(player.arm_pivot_x, barrel, 0, s.angle[slot]);
    s.spawn_y[slot] = rotated_offset_y(player.arm_pivot_y, barrel, 0, s.angle[slot]);
    s.x[slot] = s.spawn_x[slot];
    s.y[slot] = s.spawn_y[slot];
    s.end_x[slot][1] = s.spawn_x[slot];
    s.end_y[slot][1] = s.spawn_y[slot];
    s.beam_length[slot][0] = 0;
    // the ray breaks the tiles it crosses
    ray_to_wall(&s.end_x[slot][1], &s.end_y[slot][1], 1, &s.beam_length[slot][0], 2 * s.damage[slot], s.angle[slot],
                ray_step);
}

void spawn_bead(short slot, int bead_kind)
{
    PlayerShotTable& s = player_shots;
    // Beads take the first free slot below band 1 and are skipped when none is free; the laser's
    // slot goes in as param_a so the bead can find its beam.
    short bead = first_free_shot_slot(0, player_shot_band_1_start);
    if (bead < 0) return;
    spawn_player_shot(bead, bead_kind, s.angle[slot], slot, 0, rotated_offset_x(s.x[slot], bead_ahead, 0, s.angle[slot]),
                      rotated_offset_y(s.y[slot], bead_ahead, 0, s.angle[slot]));
}

void shine(short slot)
{
    PlayerShotTable& s = player_shots;
    // End 0 keeps last frame's end 1 before aim_from_arm recomputes it.
    s.end_x[slot][0] = s.end_x[slot][1];
    s.end_y[slot][0] = s.end_y[slot][1];
    warm_up(slot);
    int level = laser_level();
    s.damage[slot] = damage_of_level(level);
    // Ends while the robot is destroyed or once level is 16 or below (timer 2 or less).
    if (player.destroyed_timer != 0 || level <= weakest_level) {
        s.state[slot] = 3;
        return;
    }
    turn_with_robot(slot, level);
    aim_from_arm(slot);
    if (s.counter[slot] % 2 == 0) spawn_bead(slot, shot_laser_bead);
    // the enemies' tests since the last look found a nearer contact
    if (s.beam_length[slot][1] < s.beam_length[slot][0]) {
        // beam_length[1] is filled between frames by enemy contact tests; a contact nearer than
        // the wall shortens the beam and end 1 moves back to that distance along the heading.
        s.beam_length[slot][0] = s.beam_length[slot][1];
        int h = reduce_angle(s.heading[slot]);
        s.end_x[slot][1] = s.x[slot] + s.beam_length[slot][1] * cos_table[h];
        s.end_y[slot][1] = s.y[slot] + s.beam_length[slot][1] * sin_table[h];
    }
    // Reset so the next frame's contacts are measured afresh; with none, the test above fails and
    // the wall length stands.
    s.beam_length[slot][1] = no_contact;
    if (s.counter[slot] % 2 == 0) {
        // age cycles 0 to 3, advancing every second frame.
        ++s.age[slot];
        if (s.age[slot] > 3) s.age[slot] = 0;
    }
    s.spawn_angle[slot] = s.angle[slot];
}

}  // namespace

// Lets the wide beam spawn its beads through the same slot search and placement.
void spawn_beam_bead(short slot, int bead_kind) { spawn_bead(slot, bead_kind); }

void update_shot_k05_laser(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: start_laser(slot); break;
    case 2: shine(slot); break;
    case 3:
        // param_a was zeroed in start_laser, so the slot frees on its third frame in state 3.
        if (++s.param_a[slot] >= end_frames) free_shot(slot);
        break;
    default: break;
    }
}

void update_shot_k32_laser_effect(short slot)
{
    PlayerShotTable& s = player_shots;
    int laser = s.param_a[slot];
    // a bead whose parent slot lies outside the table has no beam to run on
    if (!is_shot_slot(laser)) {
        free_shot(slot);
        return;
    }
    switch (s.state[slot]) {
    case 1:
        s.circle_radius[slot][0] = 0;
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = 32;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 0;
        s.blend_mode[slot] = blend_additive;
        // A bead born while the beam reaches 16 or less is freed at once.
        s.blend_value[slot] = s.blend_value[laser];
        s.age[slot] = 99;
        s.frame[slot] = sys_rand() % 4;
        s.scale[slot] = 100;
        s.muzzle_scale[slot] = 100;
        s.beam_length[slot][0] = 0;
        s.state[slot] = 2;
        if (s.beam_length[laser][0] - bead_step <= 0) free_shot(slot);
        break;
    case 2: {
        // Each frame the bead moves 16 further; it is freed within 16 of the beam's end, when the
        // laser leaves state 2, or at blend 8 or less. A beam 100 long carries it at 16, 32, 48,
        // 64 and 80 and frees it at 96.
        s.beam_length[slot][0] += bead_step;
        if (!(s.beam_length[slot][0] < s.beam_length[laser][0] - bead_step) || s.state[laser] != 2 ||
            s.blend_value[slot] <= bead_faded) {
            free_shot(slot);
            break;
        }
        s.blend_value[slot] = s.blend_value[laser];
        s.muzzle_scale[slot] = s.scale[slot];
        s.angle[slot] = s.angle[laser];
        s.x[slot] = rotated_offset_x(s.x[laser], s.beam_length[slot][0], 0, s.angle[slot]);
        s.y[slot] = s.y[laser];
        // The picture cycles 0 to 3 every fourth frame from the random start chosen in state 1.
        if (s.counter[slot] % 4 == 0) {
            ++s.frame[slot];
            if (s.frame[slot] > 3) s.frame[slot] = 0;
        }
        double sx = screen_x_of(s.x[slot]);
        if (sx < bead_screen_left || sx > bead_screen_right) free_shot(slot);
        break;
    }
    case 3: free_shot(slot); break;
    default: break;
    }
}
