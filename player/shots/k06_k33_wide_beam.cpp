// Robot 5's omega weapon: a wide beam held 235 px ahead of the arm that
// swells, swings and dies away in three phases; beads stream along it.
#include <algorithm>

#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/shots/shot_members.h"

namespace {

constexpr int wide_beam_weapon = 11;
constexpr double beam_reach = 235;
// Seven hit circles, radius 40 widening to 80, spaced from 176 behind to 192 ahead of the beam's
// position; start_wide_beam copies them into circle slots 0 to 6 in this order.
constexpr ShotCircle beam_circles[] = {{40, -176, 0}, {50, -144, 0}, {60, -64, 0}, {70, 0, 0},
                                       {80, 64, 0},   {80, 128, 0},  {80, 192, 0}};
constexpr int beam_damage = 180;
// Every frame the wide beam runs, a laser timer above 30 is set to -30, which the laser's warm_up
// reads as a cut and turns positive.
constexpr short laser_cut_above = 30;   // the wide beam cuts the main laser short
constexpr short laser_cut_to = -30;
constexpr int hurting_from_frame = 5;
constexpr int picture_ticks = 3;
constexpr short phase_opening = 0;
constexpr short phase_swinging = 1;
constexpr short phase_closing = 2;
constexpr int opening_last_frame = 6;
constexpr int swing_low = 7, swing_high = 9;
constexpr int swing_frames = 47;
constexpr short closing_strength = 255;
constexpr int closing_fade = 12;

constexpr double bead_start = -224;
constexpr double bead_step = 16;
constexpr double bead_growth = 12;
constexpr double bead_growth_fade = 1.2;
constexpr double bead_screen_left = -128;
constexpr double bead_screen_right = 576;

void start_wide_beam(short slot)
{
    PlayerShotTable& s = player_shots;
    int n = 0;
    for (const ShotCircle& c : beam_circles) {
        s.circle_radius[slot][n] = c.radius;
        s.circle_offset_x[slot][n] = c.along;
        s.circle_offset_y[slot][n] = c.across;
        ++n;
    }
    s.damage[slot] = beam_damage;
    s.view_margin[slot] = 256;
    s.rough_radius[slot] = 448;
    s.ends_on_hit[slot] = 0;
    s.can_hit[slot] = 0;
    s.blend_mode[slot] = blend_additive;
    s.blend_value[slot] = 192;
    s.speed[slot] = 0;
    s.vx[slot] = s.vy[slot] = 0;
    // its scale stays at 100: it has no muzzle scale to grow to
    s.counter[slot] = 0;
    s.frame[slot] = 0;
    s.age[slot] = 100;
    // param_a holds the phase; param_c is first the swing direction, later the closing strength.
    s.param_a[slot] = phase_opening;
    s.param_c[slot] = 1;
    s.state[slot] = 2;
}

void step_phases(short slot)
{
    PlayerShotTable& s = player_shots;
    bool tick = s.counter[slot] % picture_ticks == 0;
    switch (s.param_a[slot]) {
    case phase_opening:
        // Opening: the picture climbs one step per third frame until it reaches 6, then swinging
        // starts.
        if (tick) ++s.frame[slot];
        if (s.frame[slot] >= opening_last_frame) s.param_a[slot] = phase_swinging;
        break;
    case phase_swinging:
        if (tick) {
            // Swinging: param_c turns to +1 below 7 and to -1 at 9 or above, so the picture rocks
            // 7, 8, 9, 8, 7, 6, 7 and on.
            s.frame[slot] += s.param_c[slot];
            if (s.frame[slot] < swing_low) s.param_c[slot] = 1;
            else if (s.frame[slot] >= swing_high) s.param_c[slot] = -1;
        }
        // Past frame 47 closing starts, with param_c reset to 255 as the strength the beads read.
        if (s.counter[slot] > swing_frames) {
            s.param_a[slot] = phase_closing;
            s.param_c[slot] = closing_strength;
        }
        break;
    case phase_closing:
        if (tick) {
            // Closing: the picture falls one step per third frame; below 0 the slot is freed and
            // omega_active cleared. Strength drops by 12 per frame, from 255 to 0 in 22 frames.
            --s.frame[slot];
            if (s.frame[slot] < 0) {
                free_shot(slot);
                player.omega_active = 0;
            }
        }
        s.param_c[slot] = static_cast<short>(step_toward_int(s.param_c[slot], 0, closing_fade));
        break;
    default: break;
    }
}

void run_wide_beam(short slot)
{
    PlayerShotTable& s = player_shots;
    if (player.laser_timer > laser_cut_above) player.laser_timer = laser_cut_to;
    // The beam ends at once if the robot is destroyed, has no hit points, or weapon slot 1 no
    // longer holds weapon 11.
    if (player.destroyed_timer != 0 || current_robot_hp() < 1 || player.weapon_type[1] != wide_beam_weapon) {
        free_shot(slot);
        return;
    }
    s.x[slot] = rotated_offset_x(player.arm_pivot_x, beam_reach, 0, s.heading[slot]);
    s.y[slot] = rotated_offset_y(player.arm_pivot_y, beam_reach, 0, s.heading[slot]);
    // It hurts only from picture 5 on, and only on even frames.
    s.can_hit[slot] = s.frame[slot] >= hurting_from_frame && s.counter[slot] % 2 == 0 ? 1 : 0;
    step_phases(slot);
    // Beads come every third frame while swinging, or in other phases while the picture is above
    // 1.
    if ((s.param_a[slot] == phase_swinging || s.frame[slot] > 1) && s.counter[slot] % picture_ticks == 0)
        spawn_beam_bead(slot, shot_wide_beam_bead);
}

}  // namespace

void update_shot_k06_wide_beam(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        start_wide_beam(slot);
        return;
    }
    if (s.state[slot] != 2) return;
    run_wide_beam(slot);
    // State 0 after the run means the slot was freed; the robot's live omega count drops by one,
    // never below 0.
    if (s.state[slot] == 0 && player.live_omega_count > 0) --player.live_omega_count;
}

void update_shot_k33_wide_beam_effect(short slot)
{
    PlayerShotTable& s = player_shots;
    int beam = s.param_a[slot];
    // a bead whose parent slot lies outside the table has no beam to run on
    if (!is_shot_slot(beam)) {
        free_shot(slot);
        return;
    }
    switch (s.state[slot]) {
    case 1:
        s.circle_radius[slot][0] = 0;
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = 128;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 0;
        s.blend_mode[slot] = blend_additive;
        s.age[slot] = 99;
        s.frame[slot] = sys_rand() % 4;
        s.param_b[slot] = bead_growth;
        // Beads start 224 behind the beam's position, with growth 12 and scale 0.
        s.beam_length[slot][0] = bead_start;
        s.muzzle_scale[slot] = s.scale[slot] = 0;
        s.blend_value[slot] = s.blend_value[beam];
        s.state[slot] = 2;
        break;
    case 2: {
        s.beam_length[slot][0] += bead_step;
        bool closing = s.param_a[beam] == phase_closing;
        // Outside closing, beads shine at full 255.
        s.blend_value[slot] = closing ? s.param_c[beam] : 255;
        // Growth adds 12, 10.8, 9.6 and so on down to 0, so an uncapped bead's scale tops out at
        // 66.
        s.scale[slot] += s.param_b[slot];
        if (closing) {
            // integer strength scaling, as the game has it
            s.scale[slot] = std::min(s.scale[slot], static_cast<double>(s.param_c[beam] * 100 / 255));
            if (s.scale[slot] <= 0) {
                free_shot(slot);
                break;
            }
        }
        s.param_b[slot] = step_toward(s.param_b[slot], 0, bead_growth_fade);
        s.muzzle_scale[slot] = s.scale[slot];
        s.angle[slot] = s.angle[beam];
        s.x[slot] = rotated_offset_x(s.x[beam], s.beam_length[slot][0], 0, s.angle[slot]);
        s.y[slot] = s.y[beam];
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
