#pragma once

#include <array>
#include <cstdint>

#include "core/world/filled_array.h"

// Lobbed and homing projectiles (missiles, bombs, lava and energy balls,
// mines): 128 records in two halves of 64; spawns fill only 64-127. Field
// names are those the projectile kinds use; a comment gives the generic name
// the same field also goes by.

constexpr int heavy_projectile_capacity = 128;
constexpr int heavy_projectile_half = 64;
constexpr int heavy_projectile_circles = 4;

struct HeavyProjectile {
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    // turned by sprite_angle, no mirroring
    std::array<short, heavy_projectile_circles> hit_radius = filled_array<short, heavy_projectile_circles>(-1);
    short hit_x[heavy_projectile_circles] = {};
    short hit_y[heavy_projectile_circles] = {};
    short state = 0;                 // 1 new, 2 flying, 3 ending, 4 freed without drawing
    int frame_counter = 0;           // (age)
    int hp = 0;                      // negative: cannot be damaged (work_i0)
    int kind = 0;                    // 0-8, also the picture row
    double angle = 0;                // direction of flight
    short sprite_angle = 0;
    int anim_frame = 0;              // negative: not drawn (frame)
    int brightness = 255;
    double speed = 0;
    short phase = 0;                 // (work_s0)
    int param = 0;
    int counter = 0;                 // (work_i1)
    int work_angle = 0;              // (work_i2)
    double spawn_value = 0;          // gravity, turn rate, speed or wobble of the kind (gravity)
    double work1 = 0, work2 = 0;     // (work_d0, work_d1)
    uint8_t collides = 1;            // tested against solid enemies and terrain (work_b0)
    int collision_size = 2;          // terrain collision radius (work_i3)
    short collision_class = 2;       // 1 or 2 hurt the robot; 2 or 3 are hit by shots
    int damage = 0;                  // to the robot on contact
    int pierce_damage = 0;           // (work_i4)
    double cull_margin = 0;          // quick reject and drawing margin (rough_radius)
    double view_margin = 0;          // negative: never removed by the view (work_d2)
    short flash = 0;
    short burn = 0;                  // burn flames drawn while above 0 (glow)
    short burn_scale = 50;           // (glow_scale)
    short burn_glow = 0;             // (glow_alpha)
};

extern HeavyProjectile heavy_projectile_table[heavy_projectile_capacity];
extern short heavy_projectile_high_water[2];

// A fresh record: the reset owns every field.
void reset_heavy_projectile(HeavyProjectile& h);

// Takes the first free record of slots 64-127; a negative angle aims at the
// robot. Null with the upper half full.
HeavyProjectile* spawn_heavy_projectile(int kind, int param, double x, double y, double angle, double gravity);
