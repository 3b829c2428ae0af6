#pragma once

#include <cstdint>

struct EnemyPart;

// Enemy bullets: 256 records in two halves (0-127 and 128-255). Field names
// are those the bullet kinds use; a comment gives the generic name the same
// field also goes by.

constexpr int enemy_bullet_capacity = 256;
constexpr int enemy_bullet_half = 128;
constexpr int enemy_bullet_circles = 14;
constexpr double no_target = -999999.0;

struct EnemyBullet {
    short slot;
    EnemyPart* source;               // the part that fires and steers a beam (link)
    EnemyBullet* parent;             // the beam a companion belongs to (work_i0)
    double x, y;
    double vx, vy;
    short hit_radius[enemy_bullet_circles];  // the spawn sets the first radius to 2
    short hit_x[enemy_bullet_circles];
    short hit_y[enemy_bullet_circles];
    short state;                     // 1 new, 2 flying, 3 vanishing
    int frame_counter;               // +1 after every kind update (age)
    int kind;                        // 0-24
    short angle;                     // direction of flight (heading)
    short picture_angle;             // turns the circles and picture (shape_angle)
    int anim_frame;                  // picture column, 4 at spawn (frame)
    double speed;                    // after scaling
    double spawn_speed;              // as the spawner gave it (base_speed)
    int param;
    int anim_interval;               // (work_i1)
    int sub_param;                   // (work_i2)
    double spawn_value;
    double work1, work2;             // (work_d0, work_d1)
    short blend_mode, blend_value;
    int damage;                      // kinds set it from damage_of_class
    int pierce_damage;               // (work_i3)
    double scale;
    short terrain_mode;              // 1 stop, 2 slide, 0 or less pass and damage tiles (work_s0)
    int collision_size;              // terrain collision radius (work_i4)
    uint8_t harmful;                 // hits the robot and solid enemies (hits_solid_enemies)
    double cull_margin;              // 16.0 at spawn (draw_margin)
    double view_margin;              // removal margin given to the spawn (margin)
    short beam_mode;                 // 1 = a beam bound to its part (work_s1)
    double length;                   // (work_d2)
    double beam_offset[2];           // muzzle offset along and across (work_d3, work_d4)
    double target_x, target_y;       // no_target = none
    short beam_picture;              // (work_s2)
    short beam_half_width;           // (work_s3)
    double spawn_x, spawn_y;
    short spawn_angle;
    short age;                       // drives the muzzle picture (work_s4)
    uint8_t work_b0;
};

extern EnemyBullet enemy_bullet_table[enemy_bullet_capacity];
extern short enemy_bullet_high_water[2];

void reset_enemy_bullet(EnemyBullet& b);

// Refused (null) when the point is off view by more than the margin or both
// halves are full.
EnemyBullet* spawn_enemy_bullet(int kind, uint8_t prefer_upper_half, uint8_t absolute_speed, short speed_class,
                                int param, double x, double y, double speed, double angle, double margin,
                                double spawn_value);
