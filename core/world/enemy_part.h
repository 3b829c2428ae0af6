#pragma once

#include <cstdint>

struct Enemy;

// Turrets, arms, hatches, launchers and glows owned by enemies: 4096 records
// in one band. Field names are those the part kinds use; a comment gives the
// generic name the same field also goes by.

constexpr int enemy_part_capacity = 4096;
constexpr int enemy_part_circles = 6;

constexpr short part_destroyed = 5;  // destroyed but kept in its owner's list

struct EnemyPart {
    Enemy* owner;
    EnemyPart* parent_part;          // none: placed on the owner
    double prev_x, prev_y;
    double x, y;
    double offset_x, offset_y;       // from the owner or parent, unmirrored picture coordinates
    short hit_offset_y;              // (hit_y_offset)
    double recoil;                   // pull-back along the base angle (work_d0)
    short hit_radius[enemy_part_circles];  // hit circles, ended by a negative radius
    short hit_x[enemy_part_circles];
    short hit_y[enemy_part_circles];
    short state;                     // 5 = destroyed but kept
    uint8_t collidable;              // 0: neither drawn nor hit (enabled)
    short list_index;
    short owner_slot;                // owner's slot when made; differs: not that enemy's part
    int age;                         // +1 every frame (work_i0)
    int countdown;
    int hp;                          // negative: cannot be damaged
    int hp_max;                      // (work_i1)
    int score_value;                 // negative: none
    int kind;                        // the owner's kind numbering
    double base_angle, angle;
    short pose_angle;                // wheel or stepping angle (work_s0)
    int lift;                        // how far a foot is raised (work_i2)
    short blend_mode, blend_value;
    double scale_percent;            // multiplied by the owner's (scale)
    int frame;                       // the spawner's parameter until the kind reads it
    short facing;                    // 0 or 255; between: turning, not drawn, not hit
    uint8_t draw_while_turning;
    uint8_t behind_when_left;        // list-1 part drawn in front while the owner faces 255 (swaps_to_front)
    uint8_t behind_when_right;       // list-2 part drawn behind while the owner faces 255 (swaps_to_back)
    int brightness;
    int back_brightness;             // copied into brightness by the owner's drawing (list_brightness)
    double reach;                    // (work_d1)
    short phase;                     // fire flag of guns: positive while firing (work_s1)
    int interval;                    // firing interval
    int counter;                     // (work_i3)
    int work_i[2];                   // [1] = 100 keeps a leg jet's flame burning (work_i4, work_i5)
    double work_d[4];                // (work_d2 .. work_d5)
    short collision_class;
    short damage_mode;               // 0 hits count on the owner; 1 own hit points; 2+ stops shots, no damage
    uint8_t seekable;                // homing shots may take points on it (work_b0)
    int contact_damage;
    double rough_radius;
    short hit_flash;                 // 128 on a hit (flash)
    short burn;
    short burn_scale;                // glow size in percent (glow_scale)
    short burn_glow;                 // glow opacity (glow_alpha)
    uint8_t lifting;                 // a foot in its lifted half-step (work_b1)
    uint8_t beam_on;                 // 1 while a beam gun keeps its beam
};

extern EnemyPart enemy_part_table[enemy_part_capacity];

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
