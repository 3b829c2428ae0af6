#pragma once

#include <cstdint>

// Enemies, bosses, mid-bosses, directors and scripted stage objects: 960
// records in five slot bands that are also draw layers. Band 0 (slots 0-3)
// holds the stage's large background set pieces. Comments give the other
// name a field goes by where it has one.

constexpr int enemy_capacity = 960;
constexpr int enemy_band_count = 5;
constexpr int enemy_band_start[enemy_band_count] = {0, 4, 160, 480, 800};
constexpr int enemy_band_end[enemy_band_count] = {4, 160, 480, 800, 960};  // one past the last slot
constexpr int enemy_circles = 16;
constexpr int enemy_part_list_1_size = 29;
constexpr int enemy_part_list_2_size = 45;

// Enemy states; kinds may use higher values of their own.
constexpr short enemy_free = 0;
constexpr short enemy_spawned = 1;
constexpr short enemy_live = 2;
constexpr short enemy_dying = 3;
constexpr short enemy_waiting = 4;   // respawning area objects
constexpr short enemy_finished = 5;  // bosses

struct Enemy {
    Enemy* parent;                   // kind work
    double depth;                    // view depth, 1.0 = the play plane (draw_scale)
    double prev_x, prev_y;
    double x, y;
    double anchor_x, anchor_y;       // home point
    double vx, vy;
    double speed;                    // along the heading (kind work)
    short homing_circle;             // circle homing shots steer to, -1 none (target_circle)
    short hit_y_offset;              // added to y for circles and picture (hit_offset_y)
    uint8_t airborne;                // (in_air)
    short walker_word;               // selects the ground walker's gravity
    uint8_t was_airborne;            // (was_in_air)
    short landing_pause;             // (landing_recovery)
    int walker_flags;
    short riding_enemy;              // solid enemy stood on, -1 none
    short hit_radius[enemy_circles]; // hit circles, ended by a negative radius
    short hit_x[enemy_circles];
    short hit_y[enemy_circles];
    short box_half_width, box_top, box_bottom;
    short solid;                     // above 0 a solid block; 2 = in solid_enemy_list (solid_mark)
    short state;
    int state_timer;
    int counter;                     // activity counter
    int hp;                          // negative: cannot be damaged
    int hp_max;
    int cell_column, cell_row;       // map cell it came from, -1 none (map_column, map_row)
    uint8_t spawn_flag;              // 1 when the cell used trigger type 2
    short appear_phase;              // 0 present; above 0 appearing (not hit); 2 respawn appearance
    int score_value;                 // negative: none
    int kind;                        // 0-36, -1 no record
    double heading;                  // the angle as a double (angle_f)
    short angle;                     // 0-1023, turns the body and its circles
    short heading_copy;              // (body_angle)
    short frame;                     // spawn flags until the first update, then the picture column
    short facing;                    // 0 as stored, 255 mirrored, between: turning
    short facing_target;             // (target_facing)
    uint8_t draw_variant;            // (layered_parts)
    int brightness;                  // negative: tint from spawn_value, work_i0, work_i1
    double work_d4;                  // (move_speed)
    short phase;
    short direction;                 // walking direction -1, 0, +1 (walk_dir)
    double work_d5;                  // the walker's back-off distance (move_limit)
    short walker_count;              // the walker's blocked side (sub_step)
    int spawn_value;
    int work_i0, work_i1, work_i2;   // (work_i[0..2])
    double work_d0, work_d1, work_d2, work_d3;  // (work_d[0..3])
    short collision_class;           // 0 none, 1 robot only, 2 robot and shots, 3 shots only
    int contact_damage;              // negative: bursts after touching the robot
    double rough_radius;             // quick reject of the hit tests
    double margin_x, margin_y;       // activation and removal margins (cull_margin_x, cull_margin_y)
    uint8_t awake;
    uint8_t leave_off_screen;
    short respawn_delay;
    short flash;                     // 128 on a hit
    short burn;
    short burn_glow;
    uint8_t shot_group_guard;
    short blend_mode, blend_value;
    double scale;                    // percent (scale_percent)
    double target_x, target_y;       // (box_prev_x, box_prev_y)
    uint8_t counted_boss;
    double contact_cooldown;
    short knock_angle;
    short part_count_1, part_count_2;
    short part_list_1[enemy_part_list_1_size];  // parts drawn behind the body (parts_1)
    short part_list_2[enemy_part_list_2_size];  // parts drawn in front (parts_2)
    short slot;
    short solid_index;               // entry in solid_enemy_list, -1 none
    uint8_t wipe_flag;               // destroyed by the boss flash
    uint8_t liquid_damage;
    uint8_t far_parts;               // a part uses the swept shot test (body_part_flag)
};

extern Enemy enemy_table[enemy_capacity];
// One past the highest slot of each band that may be in use.
extern short enemy_band_high_water[enemy_band_count];

// Map-placed enemies of each kind 0-37 counted by the enemy driver.
struct KindCount {
    int live_now;
    int live_last;
    int live_left;
};
constexpr int kind_count_entries = 38;
extern KindCount live_kind_counts[kind_count_entries];
// The count of a kind, or null for a kind the table has no room for (map
// ids can make kinds above 37).
KindCount* kind_count_of(int kind);

// Solid (rideable) enemies, by slot; -1 marks an empty entry.
constexpr int solid_enemy_capacity = 64;
extern short solid_enemy_list[solid_enemy_capacity];
extern short solid_enemy_count;      // one past the highest entry used
// The solid enemy of entry j, or null for an empty or unusable entry.
Enemy* solid_enemy_at(int j);

extern short master_enemy_index;     // slot of the stage's liquid line, -1 none

// The band of a spawn id (sign ignored): 0-63 -> band 1 (or 0 when reserved).
int band_of_spawn_id(int spawn_id, bool reserved_band);

// Every field to its reset value; clear_slot 1 also sets slot to 0.
void reset_enemy(Enemy& e, bool clear_slot);

// Creates an enemy of the id's band and kind. slot_or_flags 0 or more are the
// spawn flags; a negative value asks for the fixed slot start - value.
Enemy* spawn_enemy(int spawn_id, short angle, double x, double y, int cell_column, int cell_row,
                   short slot_or_flags, uint8_t spawn_flag, short band_offset, short spawn_value,
                   uint8_t reserved_band);

// Damage that reaches 0 hit points makes the enemy dying and scores it.
void damage_enemy(Enemy& e, int damage);
