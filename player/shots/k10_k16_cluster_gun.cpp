// Robot 4's main weapon: a fast shell that bursts after 112 px (or where it
// hits) into five pellets fanned across its path.
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

const ShotStart shell_start = {12.8, {{4, -3, 0}, {4, 3, 0}}, 0, 90, 64, 16, 1, 19};
constexpr double burst_distance = 112;
constexpr int pellet_count = 5;
// Offsets added to the shell's angle for the five pellets, symmetric about 0 when angles wrap at
// 1024.
constexpr short pellet_turns[pellet_count] = {768, 896, 0, 128, 256};

constexpr double pellet_speed = 6.0;
constexpr short pellet_radius = 9;
constexpr int pellet_damage = 59;

}  // namespace

void update_shot_k10_cluster_gun(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, shell_start);
        s.param_b[slot] = 0;
        s.param_a[slot] = 0;
        break;
    case 2:
        step_flight_frame(slot, 4, 6);
        move_by_velocity(slot);
        // At 12.8 per frame the total passes 112 on the ninth frame (115.2), sending the shell to
        // state 3.
        s.param_b[slot] += s.speed[slot];
        if (s.param_b[slot] >= burst_distance) s.state[slot] = 3;
        break;
    case 3:
        // param_a makes the burst happen once, though state 3 runs every frame of the vanish; each
        // pellet takes the first free slot below band 1 and is skipped when none is free.
        if (s.param_a[slot] != 1) {
            s.param_a[slot] = 1;
            for (short turn : pellet_turns) {
                short p = first_free_shot_slot(0, player_shot_band_1_start);
                if (p >= 0)
                    spawn_player_shot(p, shot_cluster_pellet, static_cast<short>(s.angle[slot] + turn), 1, 0, s.x[slot],
                                      s.y[slot]);
            }
        }
        run_standard_vanish(slot);
        break;
    default: break;
    }
}

// Run in place like the fan shot: no sound, a smaller circle, pictures 6-7.
void update_shot_k16_cluster_pellet(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        // Set up without start_shot: the pellet takes speed 6 along its heading and ends on a hit.
        s.view_margin[slot] = 64;
        s.rough_radius[slot] = 16;
        s.ends_on_hit[slot] = 1;
        s.can_hit[slot] = 1;
        s.speed[slot] = pellet_speed;
        s.circle_radius[slot][0] = pellet_radius;
        s.circle_offset_x[slot][0] = 0;
        s.circle_offset_y[slot][0] = 0;
        s.damage[slot] = pellet_damage;
        s.muzzle_scale[slot] = 70;
        s.scale[slot] = 0;
        set_velocity_along(slot, s.heading[slot]);
        s.frame[slot] = 6;
        s.state[slot] = 2;
        break;
    case 2:
        step_flight_frame(slot, 6, 8);
        move_by_velocity(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
