#pragma once

#include <cstdint>

// The robot in play and the run it belongs to. Only the records live here;
// what moves the robot and what resets these fields belongs to the player
// update. In the comments, "robot:" is the value a robot gets when it enters
// play and "stage:" the value every stage (re)start gives.

constexpr int robot_count = 12;

struct PlayerState {
    int weapon_type[2];              // [0] main weapon 2r, [1] omega weapon 2r + 1; robot: 2r, 2r + 1
    short draw_cull_size;            // robot: per robot (24 unless the robot says)
    short hit_radius;                // body circle against contact, bullets, projectiles; robot: per robot (8)
    short hit_offset_x;              // toward the robot's back; + while facing 0, - while 255; robot: per robot
    short hit_offset_y;              // robot: per robot
    short body_half_width;           // terrain box; robot: per robot (8)
    short body_top;                  // robot: per robot (3)
    short body_bottom;               // robot: per robot (15)
    short pilot_index;               // pair 0-5; robot: per robot
    double player_x, player_y;       // stage: the start point
    double player_vx, player_vy;     // stage: 0
    short air_state;                 // 0 ground, 1 flying, 2 falling, 23 wreck airborne; stage: 0
    int robot_energy[robot_count];   // stage: every robot full
    int energy_full_flash;           // stage: 0
    uint8_t boosting;                // robot: 0, stage: 0
    short flame_frame;               // robot: -1, stage: -1
    short flame_step;                // robot: 1, stage: 1
    short ride_slot;                 // solid enemy ridden; stage: -1
    uint8_t body_contact;            // stage: 0
    short destroyed_timer;           // 0 alive; from 1: frames since destroyed
    short facing_angle;              // 0 right, 512 left; stage: 0
    double knockback_speed;          // stage: 0
    short knockback_angle;           // stage: 0
    int wreck_timer;                 // stage: 0
    int time_limit;                  // stage: 54000
    short wheel_angle;               // stage: 0
    short flight_pose;               // stage: 0
    short wheel_spacing;             // robot: per robot (9)
    short wheel_offset_y;            // robot: per robot (11)
    short flame_offset_y;            // robot: per robot (4)
    double body_bounce;              // stage: 0
    short body_facing;               // 0 left, 255 right, between turning, 256 wreck gone; stage: 255
    double recoil;                   // robot: 0, stage: 0
    short air_time;                  // robot: 0, stage: 0
    short landing_bob;               // robot: 0, stage: 0
    short fire_cooldown[2];          // robot: 0, 0, stage: 0, 0
    short live_omega_count;          // robot: 0, stage: 0
    short omega_limit;               // robot: per robot
    short decoy_active;              // 1 while enemies aim at the decoy; robot: 0, stage: 0
    short omega_active;              // robot: 0, stage: 0
    short omega_lock;                // robot: 0
    short shot_hold_timer;           // robot: 0, stage: 0
    double decoy_x, decoy_y;         // robot: 0, stage: 0
    double arm_x, arm_y;             // stage: 0
    short arm_pivot_offset_x, arm_pivot_offset_y;  // robot: per robot
    double arm_pivot_x, arm_pivot_y; // stage: 0
    short barrel_length;             // stage: that of the active weapon
    short laser_timer, laser_angle;  // robot: laser_timer - 30 when above 30; stage: 0, 0
    short homing_cycle;              // stage: 0
    double fan_spread, fan_spread_step;      // robot: 0, 16, stage: 0, 16
    uint8_t drill_active, drill_active_last; // stage: 0, 0
    int energy_field_timer;          // robot: 0, stage: 0
    int arrival_field_timer;         // robot: 0, stage: 0
    short energy_field_slot;         // player-shot slot, -1 none; robot: -1, stage: -1
    short arrival_field_slot;        // robot: -1, stage: -1
    uint8_t item_picked;             // robot: 0, stage: 0
    double respawn_point[2];
    short switching;                 // 0 none; from 1: a change or arrival runs
    short change_hold_counter;       // -49..49
    short shake_offset_x, shake_offset_y;
    short hit_recovery_timer;        // robot: 0, stage: 0
    int last_hit_damage;             // robot: 0, stage: 0
    short energy_use, energy_regain; // stage: from the boost-economy upgrade
    short energy_empty_frames;       // up to 256; robot: 0, stage: 0
    double last_player_x, last_player_y;  // robot: 0, stage: 0
};

// Everything of a run that checkpoints and save slots keep.
struct RunState {
    int score;                       // capped at score_max by whoever adds to it
    short turn_count;                // each count capped at 100
    short omega_use_count;
    short switch_count;
    int upgrade_level[4];            // omega charges, speed, armour, boost economy
    int omega_charges[robot_count][2];  // [0] left, [1] maximum
    int robot_hp[robot_count];
    int robots_remaining;
    int party_size;
    int current_robot;
    int random_seed;                 // stage seed, 0-59; reset_run_state gives 1
    int party[6];
    int party_slot;
};

extern PlayerState player;
extern RunState run;

// A copy of the run kept at area start (slot 0) and at stage start (slot 1).
struct Checkpoint {
    short stage_id;
    RunState run;
};
extern Checkpoint checkpoints[2];

// Per-robot maxima, filled from the robot stats at start-up.
extern int robot_max_energy[robot_count];
extern int robot_max_hp[robot_count];
// Each robot's icon in the status strip: its pair (the strip adds 6 for a
// destroyed robot). Set on every window pass, after the hi-scores.
extern short robot_icon_index[robot_count];
// The rest of the robot stats, filled with them.
extern double robot_base_speed[robot_count];    // pixels per frame
extern int robot_sound_class[robot_count];      // 0 heavy, 1 medium, 2 light: jump and thrust sound slots
extern int omega_charges_base[robot_count];
extern int omega_charges_per_level[robot_count];

// The pilot face of the status strip.
extern short pilot_expression;       // 4 is the boss-fight face
extern short pilot_blink_timer;      // frames before the idle animation (also called pilot_face_timer)
extern short pilot_expression_hold;  // frames left of a temporary face (also called pilot_expression_timer)
