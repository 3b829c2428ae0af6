#pragma once

// What the shot kinds share, and the kind members that update_player_shots
// runs. Each member takes the shot's slot, initialises a new shot (state 1)
// and sets it live (2), and handles its own end (3 and above).

#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "core/world/player_shots.h"

struct ShotCircle {
    short radius;                // 0 ends the list
    double along;
    short across;
};

// The starting values of a projectile kind.
struct ShotStart {
    double speed;
    ShotCircle circles[3];
    int damage;
    double muzzle_scale;
    double view_margin;
    double rough_radius;
    short ends_on_hit;
    short sound;                 // requested at start (17-29 main, 30-44 omega weapons), -1 none
};

// Gives a new shot its kind's starting values and makes it live: speed,
// circles, damage, muzzle scale, margins, ends_on_hit, can_hit 1, scale 0
// (it grows to its muzzle scale), velocity along its heading, frame 4, and
// the kind's sound.
void start_shot(short slot, const ShotStart& start);

// The end most kinds share: the vanish sparks 8-11, one every three frames,
// then the slot is free.
void run_standard_vanish(short slot);
// Flight pictures first..wrap_at - 1, one step every third frame.
void step_flight_frame(short slot, int first, int wrap_at);
void move_by_velocity(short slot);
// Frames 4-7 and a straight move while live; the standard vanish after.
void run_plain_pattern(short slot);
// (vx, vy) = speed along the angle.
void set_velocity_along(short slot, int angle);
// The direction of (vx, vy).
short direction_of_velocity(short slot);

// The hit points of the robot in play; a robot number outside the table
// counts as a destroyed robot.
int current_robot_hp();
// Where a world x lands on the screen, shake included.
double screen_x_of(double x);

// A bead of a beam in the first free slot of 0-99, 32 px ahead of the beam's
// start, told its parent's slot.
void spawn_beam_bead(short slot, int bead_kind);

// The smoke of the missiles every second frame, 8 px behind (one rand draw).
void spawn_missile_trail(short slot);

// A value moved toward the target by step without passing it.
inline double step_toward(double value, double target, double step)
{
    if (value < target) return value + step < target ? value + step : target;
    if (value > target) return value - step > target ? value - step : target;
    return value;
}
inline int step_toward_int(int value, int target, int step)
{
    if (value < target) return value + step < target ? value + step : target;
    if (value > target) return value - step > target ? value - step : target;
    return value;
}

// Frees a slot (state 0); the fields stay until the slot is spawned again.
inline void free_shot(short slot) { player_shots.state[slot] = 0; }

// 1 when a slot names a shot of the table (kinds keep their parent's slot).
inline bool is_shot_slot(int slot) { return slot >= 0 && slot < PLAYER_SHOT_CAPACITY; }

void update_shot_k00_main_shot(short slot);
void update_shot_k01_napalm(short slot);
void update_shot_k02_napalm_blast(short slot);
void update_shot_k03_cluster_bomb(short slot);
void update_shot_k04_main_shot(short slot);
void update_shot_k05_laser(short slot);
void update_shot_k06_wide_beam(short slot);
void update_shot_k07_homing(short slot);
void update_shot_k08_search(short slot);
void update_shot_k10_cluster_gun(short slot);
void update_shot_k11_hyper_homing(short slot);
void update_shot_k12_barrier(short slot);
void update_shot_k13_fire(short slot);
void update_shot_k14_fan_shot(short slot);
void update_shot_k15_cluster_blast(short slot);
void update_shot_k16_cluster_pellet(short slot);
void update_shot_k17_main_shot(short slot);
void update_shot_k18_decoy(short slot);
void update_shot_k19_emp_bomb(short slot);
void update_shot_k20_main_shot(short slot);
void update_shot_k21_clone(short slot);
void update_shot_k22_drill(short slot);
void update_shot_k23_drill_bomb(short slot);
void update_shot_k24_triple_missile(short slot);
void update_shot_k25_hyper_triple_missile(short slot);
void update_shot_k26_rolling(short slot);
void update_shot_k27_rolling_bomb(short slot);
void update_shot_k28_main_shot(short slot);
void update_shot_k29_lightning(short slot);
void update_shot_k31_rocket(short slot);
void update_shot_k32_laser_effect(short slot);
void update_shot_k33_wide_beam_effect(short slot);
void update_shot_k34_energy_field(short slot);
void update_shot_k35_arrival_field(short slot);
