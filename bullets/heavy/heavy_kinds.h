#pragma once

// What the heavy projectile kinds share: their members, the steering toward
// the robot, and the small steps most of them are built from.

#include "core/sound/sound_ids.h"
#include "core/world/heavy_projectile.h"

constexpr short heavy_free = 0;
constexpr short heavy_new = 1;
constexpr short heavy_flying = 2;
constexpr short heavy_ending = 3;       // the kind explodes and frees it
constexpr short heavy_dropped = 4;      // freed at the end of the update, undrawn

// One frame of one record: its kind, the common tail, the drawing.
void update_heavy_projectile(HeavyProjectile& h);

// Turns the heading toward the enemies' aim point by at most the rate (not
// while the robot is down or input is blocked) and moves one step; returns
// the angle toward the aim point.
short turn_heavy_projectile_to_player(HeavyProjectile& h, double turn_rate);

// The tests of the common tail against the player's shots (state 2, hit by
// shots), and against the solid enemies and the terrain from the old position.
void hit_heavy_projectile_with_shots(HeavyProjectile& h);
void collide_heavy_projectile(HeavyProjectile& h, double old_x, double old_y);

// State 1 of most kinds: the margins, then freed at once when the spawn
// point lies outside the view by the view margin; true when it flies.
bool start_heavy_projectile(HeavyProjectile& h, double cull_margin, double view_margin);
// Circle i of radius r at (x, y) from the centre, unturned.
void set_heavy_circle(HeavyProjectile& h, int i, short r, short x, short y);
// vx, vy from the whole part of the heading and the speed.
void set_heavy_velocity(HeavyProjectile& h);
// x += vx, y += vy along the heading, the picture turned with it.
void move_heavy_along_heading(HeavyProjectile& h);
// The smoke behind a missile: every 4th frame while in view.
void trail_heavy_smoke(const HeavyProjectile& h);
// A blast (bullet kind 2) where the projectile is.
void spawn_heavy_blast(const HeavyProjectile& h, double view_margin, double spawn_value);
// The explosion of the sprite set: small (set 1) or medium of set 2.
void explode_heavy_projectile(const HeavyProjectile& h);

using HeavyMember = void (*)(HeavyProjectile&);
HeavyMember heavy_member_of(int kind);

void update_heavy_projectile_k00_std1(HeavyProjectile& h);
void update_heavy_projectile_k00_std2(HeavyProjectile& h);
void update_heavy_projectile_k01_std1(HeavyProjectile& h);
void update_heavy_projectile_k01_std2(HeavyProjectile& h);
void update_heavy_falling_bomb(HeavyProjectile& h);
void update_heavy_projectile_k02_std2(HeavyProjectile& h);
void update_heavy_dropped_bomb(HeavyProjectile& h);
void update_heavy_projectile_k04_area2(HeavyProjectile& h);
void update_heavy_projectile_k04_area3(HeavyProjectile& h);
void update_heavy_projectile_k04_area4(HeavyProjectile& h);
void update_heavy_projectile_k04_area5(HeavyProjectile& h);
void update_heavy_projectile_k04_area8(HeavyProjectile& h);
void update_heavy_projectile_k05_area5(HeavyProjectile& h);
void update_heavy_projectile_k07_area2(HeavyProjectile& h);
void update_heavy_projectile_k07_area8(HeavyProjectile& h);
