#pragma once

#include <cstdint>

// Lobbed and homing projectiles (missiles, bombs, lava and energy balls,
// mines): 128 records in two halves of 64; spawns fill only 64-127. Field
// names are those the projectile kinds use; a comment gives the generic name
// the same field also goes by.

constexpr int heavy_projectile_capacity = 128;
constexpr int heavy_projectile_half = 64;
constexpr int heavy_projectile_circles = 4;

struct HeavyProjectile {
    double x, y;
    double vx, vy;
    short hit_radius[heavy_projectile_circles];  // turned by sprite_angle, no mirroring
    short hit_x[heavy_projectile_circles];
    short hit_y[heavy_projectile_circles];
    short state;                     // 1 new, 2 flying, 3 ending, 4 freed without drawing
    int frame_counter;               // (age)
    int hp;                          // negative: cannot be damaged (work_i0)
    int kind;                        // 0-8, also the picture row
    double angle;                    // direction of flight
    short sprite_angle;
    int anim_frame;                  // negative: not drawn (frame)
    int brightness;
    double speed;
    short phase;                     // (work_s0)
    int param;
    int counter;                     // (work_i1)
    int work_angle;                  // (work_i2)
    double spawn_value;              // gravity, turn rate, speed or wobble of the kind (gravity)
    double work1, work2;             // (work_d0, work_d1)
    uint8_t collides;                // tested against solid enemies and terrain (work_b0)
    int collision_size;              // terrain collision radius (work_i3)
    short collision_class;           // 1 or 2 hurt the robot; 2 or 3 are hit by shots
    int damage;                      // to the robot on contact
    int pierce_damage;               // (work_i4)
    double cull_margin;              // quick reject and drawing margin (rough_radius)
    double view_margin;              // negative: never removed by the view (work_d2)
    short flash;
    short burn;                      // burn flames drawn while above 0 (glow)
    short burn_scale;                // (glow_scale)
    short burn_glow;                 // (glow_alpha)
};

extern HeavyProjectile heavy_projectile_table[heavy_projectile_capacity];
extern short heavy_projectile_high_water[2];

void reset_heavy_projectile(HeavyProjectile& h);

// Takes the first free record of slots 64-127; a negative angle aims at the
// robot. Null with the upper half full.
HeavyProjectile* spawn_heavy_projectile(int kind, int param, double x, double y, double angle, double gravity);
