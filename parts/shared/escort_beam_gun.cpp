// The escort flyer's beam gun, which aims, shows a warning line for 100
// frames, then fires a beam for 59.
#include "parts/shared/escort_beam_gun.h"

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/area_guns.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int interval_base = 48;
constexpr short rest_left = 384, rest_right = 128;
constexpr double muzzle_side = 16;
constexpr double view_margin = 32;
constexpr double aim_step = 8, tracking_step = 0.4, rest_step = 3.2;
constexpr int aim_frames = 32;
// Phase 0 rests and phase 1 aims; from warning_phase on, the bound beam routine drives the phase
// through the warning and the firing.
constexpr short aiming = 1, warning_phase = 240;
// The beam 32 px out and 16 across: -16 while the gun faces 0, the side
// flipping with the facing.
constexpr BoundBeam gun_beam{warning_phase, 140, 59, 32.0, 28, se_enemy_beam_first + 1, 16.0, -16.0};
constexpr short going = 4;

// Facings 0 and 1 clamp into 384-640, and any other facing into 896-1152 across the wrap; a player
// past the part's x on the far side sets the arc's middle, 512 or 0.
double target_angle(const EnemyPart& p, double mx, double my)
{
    if (p.phase < aiming) return rest_angle_of(p, rest_left, rest_right);
    double t = angle_to_point(mx, my, player_target_x(), player_target_y());
    if (p.owner->facing <= 1) {
        t = clamp_angle_to_arc(384, 640, 0, t);
        if (player.player_x > p.x) t = 512;
    } else {
        t = clamp_angle_to_arc(896, 1152, 0, t);
        if (player.player_x < p.x) t = 0;
    }
    return t;
}

// Any one of these freezes the fire clock for the frame.
bool is_held(const EnemyPart& p, double mx, double my)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || o.phase < 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 ||
           is_outside_view(mx, my, view_margin, 1.0);
}

void open_attack(EnemyPart& p, double mx, double my)
{
    if (run_fire_clock(p, is_held(p, mx, my))) {
        p.interval = scaled_interval(interval_base, 0);
        p.phase = aiming;
        p.counter = 0;
    }
}

// The target is taken before the attack may open, so on the frame it opens the gun still turns
// toward its rest angle.
void run_beam_gun(EnemyPart& p, bool gated)
{
    mount_area_gun(p, false);
    double mx = area_muzzle_x(p, 0, muzzle_side), my = area_muzzle_y(p, 0, muzzle_side);
    double target = target_angle(p, mx, my);
    if (gated) open_attack(p, mx, my);
    if (p.phase == aiming) {
        p.base_angle = turn_toward_angle(target, p.base_angle, aim_step);
        // work_i[1] counts the aiming frames: starting from 0, the warning begins on the 33rd.
        if (++p.work_i[1] > aim_frames) {
            p.phase = warning_phase;
            p.work_i[1] = 0;
            p.countdown = 0;
        }
    } else if (p.phase > aiming) {
        // The countdown stays 0 so the fire clock cannot run out during the beam, and the gun
        // follows the player at only 0.4 per frame.
        p.countdown = 0;
        p.base_angle = turn_toward_angle(target, p.base_angle, tracking_step);
        count_down_bound_beam(p, gun_beam);
    } else {
        p.work_i[1] = 0;
        p.base_angle = turn_toward_angle(target, p.base_angle, rest_step);
    }
    set_gun_drawn_angle(p);
}

}  // namespace

// Going takes two frames: state 3 becomes 4 and 4 becomes 0, with no gun work in either.
void update_escort_beam_gun(EnemyPart& p, bool gated)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 64;
        // An ungated gun never sets its own interval or first delay, since it never runs the fire
        // clock.
        if (gated) {
            p.interval = scaled_interval(interval_base, 0);
            p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 3);
        }
        p.work_i[1] = 1;
    }
    if (p.state == 3) {
        p.state = going;
        return;
    }
    if (p.state == going) {
        p.state = 0;
        return;
    }
    if (p.state == 2) run_beam_gun(p, gated);
}
