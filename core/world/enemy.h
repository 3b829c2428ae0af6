#pragma once

#include <array>
#include <cstdint>

#include "core/world/filled_array.h"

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
    Enemy* parent = nullptr;         // kind work
    double depth = 1.0;              // view depth, 1.0 = the play plane (draw_scale)
    double prev_x = 0, prev_y = 0;
    double x = 0, y = 0;
    double anchor_x = 0, anchor_y = 0; // home point
    double vx = 0, vy = 0;
    double speed = 0;                // along the heading (kind work)
    short homing_circle = -1;        // circle homing shots steer to, -1 none (target_circle)
    short hit_y_offset = 0;          // added to y for circles and picture (hit_offset_y)
    uint8_t airborne = 0;            // (in_air)
    short walker_word = 0;           // selects the ground walker's gravity
    uint8_t was_airborne = 0;        // (was_in_air)
    short landing_pause = 0;         // (landing_recovery)
    int walker_flags = 0;
    short riding_enemy = -1;         // solid enemy stood on, -1 none
    // hit circles, ended by a negative radius
    std::array<short, enemy_circles> hit_radius = filled_array<short, enemy_circles>(-1);
    short hit_x[enemy_circles] = {};
    short hit_y[enemy_circles] = {};
    short box_half_width = 0, box_top = 0, box_bottom = 0;
    short solid = 0;                 // above 0 a solid block; 2 = in solid_enemy_list (solid_mark)
    short state = enemy_free;
    int state_timer = 0;
    int counter = 0;                 // activity counter
    int hp = 0;                      // negative: cannot be damaged
    int hp_max = 0;
    int cell_column = -1, cell_row = -1; // map cell it came from, -1 none (map_column, map_row)
    uint8_t spawn_flag = 0;          // 1 when the cell used trigger type 2
    short appear_phase = 0;          // 0 present; above 0 appearing (not hit); 2 respawn appearance
    int score_value = 0;             // negative: none
    int kind = -1;                   // 0-36, -1 no record
    double heading = 0;              // the angle as a double (angle_f)
    short angle = 0;                 // 0-1023, turns the body and its circles
    short heading_copy = 0;          // (body_angle)
    short frame = 0;                 // spawn flags until the first update, then the picture column
    short facing = 0;                // 0 as stored, 255 mirrored, between: turning
    short facing_target = -1;        // (target_facing)
    uint8_t draw_variant = 0;        // (layered_parts)
    int brightness = 255;            // negative: tint from spawn_value, work_i0, work_i1
    double work_d4 = 0;              // (move_speed)
    short phase = 0;
    short direction = 0;             // walking direction -1, 0, +1 (walk_dir)
    double work_d5 = 0;              // the walker's back-off distance (move_limit)
    short walker_count = 0;          // the walker's blocked side (sub_step)
    int spawn_value = 0;
    int work_i0 = 0, work_i1 = 0, work_i2 = 0; // (work_i[0..2])
    double work_d0 = 0, work_d1 = 0, work_d2 = 0, work_d3 = 0; // (work_d[0..3])
    short collision_class = 2;       // 0 none, 1 robot only, 2 robot and shots, 3 shots only
    int contact_damage = 0;          // negative: bursts after touching the robot
    double rough_radius = 0;         // quick reject of the hit tests
    double margin_x = 0, margin_y = 0; // activation and removal margins (cull_margin_x, cull_margin_y)
    uint8_t awake = 1;
    uint8_t leave_off_screen = 0;
    short respawn_delay = 0;         // the reset takes it from the stage's area and difficulty
    short flash = 0;                 // 128 on a hit
    short burn = 0;
    short burn_glow = 0;
    uint8_t shot_group_guard = 0;
    short blend_mode = 0, blend_value = 255;
    double scale = 100.0;            // percent (scale_percent)
    double target_x = 0, target_y = 0; // the reset puts it where the record stood (box_prev_x, box_prev_y)
    uint8_t counted_boss = 0;
    double contact_cooldown = 0;
    short knock_angle = 0;
    short part_count_1 = 0, part_count_2 = 0;
    // parts drawn behind the body (parts_1), then in front (parts_2); -1 empty
    std::array<short, enemy_part_list_1_size> part_list_1 = filled_array<short, enemy_part_list_1_size>(-1);
    std::array<short, enemy_part_list_2_size> part_list_2 = filled_array<short, enemy_part_list_2_size>(-1);
    short slot = 0;                  // the reset keeps it unless told to clear it
    short solid_index = -1;          // entry in solid_enemy_list, -1 none
    uint8_t wipe_flag = 1;           // destroyed by the boss flash
    uint8_t liquid_damage = 0;
    uint8_t far_parts = 0;           // a part uses the swept shot test (body_part_flag)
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

// A fresh record, but the target point where the old one stood and the
// respawn delay of the stage; clear_slot 1 also sets slot to 0, else it is kept.
void reset_enemy(Enemy& e, bool clear_slot);

// Creates an enemy of the id's band and kind. slot_or_flags 0 or more are the
// spawn flags; a negative value asks for the fixed slot start - value.
Enemy* spawn_enemy(int spawn_id, short angle, double x, double y, int cell_column, int cell_row,
                   short slot_or_flags, uint8_t spawn_flag, short band_offset, short spawn_value,
                   uint8_t reserved_band);

// Damage that reaches 0 hit points makes the enemy dying and scores it.
void damage_enemy(Enemy& e, int damage);
