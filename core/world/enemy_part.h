#pragma once

#include <array>
#include <cstdint>

#include "core/world/filled_array.h"

struct Enemy;

// Turrets, arms, hatches, launchers and glows owned by enemies: 4096 records
// in one band. Field names are those the part kinds use; a comment gives the
// generic name the same field also goes by.

constexpr int enemy_part_capacity = 4096;
constexpr int enemy_part_circles = 6;

constexpr short part_destroyed = 5;  // destroyed but kept in its owner's list

struct EnemyPart {
    Enemy* owner = nullptr;
    EnemyPart* parent_part = nullptr; // none: placed on the owner
    double prev_x = 0, prev_y = 0;
    double x = 0, y = 0;
    double offset_x = 0, offset_y = 0; // from the owner or parent, unmirrored picture coordinates
    short hit_offset_y = 0;          // (hit_y_offset)
    double recoil = 0;               // pull-back along the base angle (work_d0)
    // hit circles, ended by a negative radius
    std::array<short, enemy_part_circles> hit_radius = filled_array<short, enemy_part_circles>(-1);
    short hit_x[enemy_part_circles] = {};
    short hit_y[enemy_part_circles] = {};
    short state = 0;                 // 5 = destroyed but kept
    uint8_t collidable = 0;          // 0: neither drawn nor hit (enabled)
    short list_index = 0;
    short owner_slot = 0;            // owner's slot when made; differs: not that enemy's part
    int age = 0;                     // +1 every frame (work_i0)
    int countdown = 0;
    int hp = 0;                      // negative: cannot be damaged
    int hp_max = 0;                  // (work_i1)
    int score_value = 0;             // negative: none
    int kind = 0;                    // the owner's kind numbering
    double base_angle = 0, angle = 0;
    short pose_angle = 0;            // wheel or stepping angle (work_s0)
    int lift = 0;                    // how far a foot is raised (work_i2)
    short blend_mode = 0, blend_value = 255;
    double scale_percent = 100.0;    // multiplied by the owner's (scale)
    int frame = 0;                   // the spawner's parameter until the kind reads it
    short facing = 0;                // 0 or 255; between: turning, not drawn, not hit
    uint8_t draw_while_turning = 0;
    uint8_t behind_when_left = 0;    // list-1 part drawn in front while the owner faces 255 (swaps_to_front)
    uint8_t behind_when_right = 0;   // list-2 part drawn behind while the owner faces 255 (swaps_to_back)
    int brightness = 255;
    int back_brightness = -1;        // copied into brightness by the owner's drawing (list_brightness)
    double reach = 0;                // (work_d1)
    short phase = 0;                 // fire flag of guns: positive while firing (work_s1)
    int interval = 0;                // firing interval
    int counter = 0;                 // (work_i3)
    int work_i[2] = {};              // [1] = 100 keeps a leg jet's flame burning (work_i4, work_i5)
    double work_d[4] = {};           // (work_d2 .. work_d5)
    short collision_class = 0;
    short damage_mode = 1;           // 0 hits count on the owner; 1 own hit points; 2+ stops shots, no damage
    uint8_t seekable = 1;            // homing shots may take points on it (work_b0)
    int contact_damage = 0;
    double rough_radius = 0;
    short hit_flash = 0;             // 128 on a hit (flash)
    short burn = 0;
    short burn_scale = 50;           // glow size in percent (glow_scale)
    short burn_glow = 0;             // glow opacity (glow_alpha)
    uint8_t lifting = 0;             // a foot in its lifted half-step (work_b1)
    uint8_t beam_on = 0;             // 1 while a beam gun keeps its beam
};

extern EnemyPart enemy_part_table[enemy_part_capacity];

// A fresh record: the reset owns every field.
void reset_enemy_part(EnemyPart& p);

// Takes the first free part; returns its slot or -1 with the table full. The
// caller enters the slot in one of the owner's lists.
int spawn_enemy_part(short list_index, int kind, double offset_x, double offset_y, double angle, Enemy* owner,
                     EnemyPart* parent_part, int frame);

// Creates a part and enters it in the owner's part_list_2. With the table
// full the owner is freed (state 0).
void attach_enemy_part(short list_index, int kind, short angle, Enemy* owner, EnemyPart* parent_part, int frame,
                       double offset_x, double offset_y);

void damage_enemy_part(EnemyPart& p, int damage);

// Resets every listed part that belongs to the enemy (no owner, or an owner
// with the enemy's slot).
void free_enemy_parts(Enemy& e);
