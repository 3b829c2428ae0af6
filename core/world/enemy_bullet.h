#pragma once

#include <array>
#include <cstdint>

#include "core/world/filled_array.h"

struct EnemyPart;

// Enemy bullets: 256 records in two halves (0-127 and 128-255). Field names
// are those the bullet kinds use; a comment gives the generic name the same
// field also goes by.

constexpr int enemy_bullet_capacity = 256;
constexpr int enemy_bullet_half = 128;
constexpr int enemy_bullet_circles = 14;
constexpr double no_target = -999999.0;

struct EnemyBullet {
    short slot = 0;
    EnemyPart* source = nullptr;     // the part that fires and steers a beam (link)
    EnemyBullet* parent = nullptr;   // the beam a companion belongs to (work_i0)
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    // the spawn sets the first radius to 2
    std::array<short, enemy_bullet_circles> hit_radius = filled_array<short, enemy_bullet_circles>(-1);
    short hit_x[enemy_bullet_circles] = {};
    short hit_y[enemy_bullet_circles] = {};
    short state = 0;                 // 1 new, 2 flying, 3 vanishing
    int frame_counter = 0;           // +1 after every kind update (age)
    int kind = 0;                    // 0-24
    short angle = 0;                 // direction of flight (heading)
    short picture_angle = 0;         // turns the circles and picture (shape_angle)
    int anim_frame = 0;              // picture column, 4 at spawn (frame)
    double speed = 0;                // after scaling
    double spawn_speed = 0;          // as the spawner gave it (base_speed)
    int param = 0;
    int anim_interval = 0;           // (work_i1)
    int sub_param = 0;               // (work_i2)
    double spawn_value = 0;
    double work1 = 0, work2 = 0;     // (work_d0, work_d1)
    short blend_mode = 0, blend_value = 255;
    int damage = 32;                 // kinds set it from damage_of_class
    int pierce_damage = 0;           // (work_i3)
    double scale = 100.0;
    short terrain_mode = 1;          // 1 stop, 2 slide, 0 or less pass and damage tiles (work_s0)
    int collision_size = 2;          // terrain collision radius (work_i4)
    uint8_t harmful = 1;             // hits the robot and solid enemies (hits_solid_enemies)
    double cull_margin = 0;          // 16.0 at spawn (draw_margin)
    double view_margin = 0;          // removal margin given to the spawn (margin)
    short beam_mode = 0;             // 1 = a beam bound to its part (work_s1)
    double length = 0;               // (work_d2)
    double beam_offset[2] = {};      // muzzle offset along and across (work_d3, work_d4)
    double target_x = no_target, target_y = no_target; // no_target = none
    short beam_picture = -1;         // (work_s2)
    short beam_half_width = -1;      // (work_s3)
    double spawn_x = 0, spawn_y = 0;
    short spawn_angle = 0;
    short age = 0;                   // drives the muzzle picture (work_s4)
    uint8_t work_b0 = 0;
};

extern EnemyBullet enemy_bullet_table[enemy_bullet_capacity];
extern short enemy_bullet_high_water[2];

// A fresh record: the reset owns every field, slot included.
void reset_enemy_bullet(EnemyBullet& b);

// Refused (null) when the point is off view by more than the margin or both
// halves are full.
EnemyBullet* spawn_enemy_bullet(int kind, uint8_t prefer_upper_half, uint8_t absolute_speed, short speed_class,
                                int param, double x, double y, double speed, double angle, double margin,
                                double spawn_value);
