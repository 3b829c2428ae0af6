// Robots 6 and 8's omega weapons. The decoy is a point the enemies aim at in
// place of the robot; the clone stands where it was made and fires robot 8's
// twin shots forward. A newer one makes the older give way.
#include "core/sound/sound_effects.h"
#include "core/stage/stage_event.h"
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

constexpr int decoy_weapon = 13;
constexpr int clone_weapon = 17;
constexpr int decoy_sound = 32;
constexpr int clone_sound = 38;
constexpr int pointer_event = 8;
constexpr short decoy_holds_aim = 1;
constexpr short clone_holds_aim = 2;
constexpr int lifetime = 255;
constexpr int picture_ticks = 4;
constexpr int clone_fire_interval = 6;
constexpr double clone_muzzle = 11;
constexpr short clone_spread = 32;
constexpr int last_pair_start = 252;

// Both are told the decoy point; the edge pointer is made only when none was out.
void offer_decoy_point(short slot, short holds_aim)
{
    PlayerShotTable& s = player_shots;
    s.x[slot] = player.player_x;
    s.y[slot] = player.player_y;
    if (player.decoy_active == 0) spawn_stage_event(pointer_event, 0, s.x[slot], s.y[slot], nullptr, nullptr, -1, 0);
    player.decoy_x = s.x[slot];
    player.decoy_y = s.y[slot];
    player.decoy_active = holds_aim;
}

void start_stand_in(short slot, int sound)
{
    PlayerShotTable& s = player_shots;
    s.circle_radius[slot][0] = 0;
    s.damage[slot] = 0;
    s.view_margin[slot] = -1;
    s.ends_on_hit[slot] = 0;
    s.can_hit[slot] = 0;
    s.speed[slot] = 0;
    s.vx[slot] = s.vy[slot] = 0;
    request_sound(sound);
}

// A newer stand-in makes the older give way. The older one's frame goes on
// (its picture step, the clone's pair): only the robot's tests below stop it.
void give_way_to_newer(short slot)
{
    if (player.live_omega_count != 2) return;
    // the point stays the newer one's
    player_shots.state[slot] = 3;
    player.live_omega_count = 1;
}

// Returns 1 when the stand-in ends this frame because its robot is down or
// gone, or its time is up; the enemies' point goes with it.
int end_with_robot(short slot, int weapon)
{
    PlayerShotTable& s = player_shots;
    if (current_robot_hp() >= 1 && s.counter[slot] <= lifetime && player.weapon_type[1] == weapon) return 0;
    s.state[slot] = 3;
    player.decoy_active = 0;
    player.decoy_x = player.decoy_y = 0;
    player.live_omega_count = 0;
    return 1;
}

void step_stand_in_picture(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.counter[slot] % picture_ticks != 0) return;
    ++s.frame[slot];
    if (s.frame[slot] > 7) s.frame[slot] = 4;
}

void fire_clone_pair(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.counter[slot] % clone_fire_interval != 0) return;
    short pair = first_free_shot_group(player_shot_band_1_start, last_pair_start, 2);
    if (pair < 0) return;
    double x = s.x[slot] + clone_muzzle * s.param_a[slot];
    short forward = static_cast<short>(s.param_b[slot]);
    spawn_player_shot(pair, shot_twin, static_cast<short>(forward - clone_spread), 0, 0, x, s.y[slot]);
    spawn_player_shot(static_cast<short>(pair + 1), shot_twin, static_cast<short>(forward + clone_spread), 0, 0, x,
                      s.y[slot]);
}

}  // namespace

void update_shot_k18_decoy(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_stand_in(slot, decoy_sound);
        s.rough_radius[slot] = -1;
        s.muzzle_scale[slot] = 100;
        s.scale[slot] = 0;
        s.frame[slot] = 4;
        s.angle[slot] = 0;
        s.mirror[slot] = player.body_facing < 128 ? 1 : 0;
        offer_decoy_point(slot, decoy_holds_aim);
        s.state[slot] = 2;
        break;
    case 2:
        give_way_to_newer(slot);
        if (!end_with_robot(slot, decoy_weapon)) step_stand_in_picture(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}

void update_shot_k21_clone(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_stand_in(slot, clone_sound);
        s.rough_radius[slot] = 24;
        // its scale stays at 100: it has no muzzle scale to grow to
        s.counter[slot] = 0;
        s.frame[slot] = 0;
        s.age[slot] = 0;
        s.param_a[slot] = cos_table[reduce_angle(player.facing_angle)] > 0 ? 1 : -1;
        s.param_b[slot] = s.param_a[slot] < 1 ? 512.0 : 0.0;
        offer_decoy_point(slot, clone_holds_aim);
        s.state[slot] = 2;
        break;
    case 2:
        // order matters: a clone giving way still fires its pair this frame
        give_way_to_newer(slot);
        if (end_with_robot(slot, clone_weapon)) break;
        fire_clone_pair(slot);
        step_stand_in_picture(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
