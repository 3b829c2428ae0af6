#pragma once

// What the bullet kinds share: the kind members the pool walk dispatches to,
// the steps most of them are built from, and the sprite-set and area rules
// of the dispatch.

#include "core/sound/sound_ids.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy_bullet.h"

// The three enemy shot sounds.
constexpr int se_enemy_shot_1 = se_enemy_shot_first;
constexpr int se_enemy_shot_2 = se_enemy_shot_first + 1;
constexpr int se_enemy_shot_3 = se_enemy_shot_first + 2;

// Bullet states.
constexpr short bullet_free = 0;
constexpr short bullet_new = 1;
constexpr short bullet_flying = 2;
constexpr short bullet_vanishing = 3;

// The frame counters of bullets and projectiles wrap here.
constexpr int bullet_counter_wrap = 268435455;

// An age no muzzle picture is drawn at and that shows the body at once.
constexpr short bullet_age_no_muzzle = 99;

// Kinds that are spawned by other kinds.
constexpr int bullet_kind_plain = 0;
constexpr int bullet_kind_blast = 2;
constexpr int bullet_kind_aimed = 3;
constexpr int bullet_kind_falling = 8;
constexpr int bullet_kind_companion = 16;
constexpr int bullet_kind_flash = 24;

// Second sprite set: areas 3 and 6 outside the tutorial.
bool second_sprite_set();
// The area of stage_id (8 for the extra area, 201 in the tutorial).
int current_area();
// The stage within the area, 1-4 (4 for the boss stage).
int current_stage_in_area();
// k[index] of the balance row in use.
int balance_entry(int index);
// min(16, k[index] x factor x 0.0015): a balance-scaled speed or gravity.
double balance_scaled(int index, double factor);

// value moved toward target by at most step, landing on it exactly.
double move_toward(double value, double target, double step);

// State 1 of the standard life: flying, the sound requested (slot < 0:
// none), circle 0 of the radius at the centre, the cull margin and damage.
void start_bullet(EnemyBullet& b, int sound_slot, short radius, double cull_margin, int damage);
// The flight picture loop: one column per even frame, 7 back to 4.
void advance_flight_columns(EnemyBullet& b);
// x += vx, y += vy and the flight loop.
void fly_standard(EnemyBullet& b);
// Columns 8-11, one every third frame, then the record is freed.
void vanish_standard(EnemyBullet& b);
// vx, vy from the heading and the speed.
void set_velocity_from_heading(EnemyBullet& b);

// A blast (kind 2) where the bullet is, upper half preferred.
void spawn_blast_at(const EnemyBullet& b, double view_margin, double spawn_value);

// The robot's hit-circle centre (no decoy).
double robot_centre_x();
double robot_centre_y();

// Members of the kinds (one call per frame per live record, before the tail).
void update_bullet_plain_shot(EnemyBullet& b, int sound_slot, short radius, double cull_margin, int damage,
                              int loop_start, double least_view_margin, bool vanish_effect);
void update_bullet_shell(EnemyBullet& b, short radius, double blast_value);
void update_bullet_falling_shot(EnemyBullet& b, bool blast);
void update_bullet_flash(EnemyBullet& b);

void update_bullet_k00_std1(EnemyBullet& b);
void update_bullet_k00_std2(EnemyBullet& b);
void update_bullet_k02(EnemyBullet& b);
void update_bullet_k04_std2(EnemyBullet& b);
void update_bullet_k06_std1(EnemyBullet& b);
void update_bullet_k06_std2(EnemyBullet& b);
void update_bullet_k07_std1(EnemyBullet& b);
void update_bullet_k08_std2(EnemyBullet& b);
void update_bullet_k09(EnemyBullet& b);
void update_bullet_k10_std1(EnemyBullet& b);
void update_bullet_k11_std2(EnemyBullet& b);
void update_bullet_k12_std2(EnemyBullet& b);
void update_bullet_k13_std1(EnemyBullet& b);
void update_bullet_k14(EnemyBullet& b);
void update_bullet_k15_std1(EnemyBullet& b);
void update_bullet_k15_std2(EnemyBullet& b);
void update_bullet_k16(EnemyBullet& b);

void update_bullet_k17_area1(EnemyBullet& b);
void update_bullet_k17_area3(EnemyBullet& b);
void update_bullet_k17_area4(EnemyBullet& b);
void update_bullet_k17_area8(EnemyBullet& b);
void update_bullet_k18_area1(EnemyBullet& b);
void update_bullet_k18_area3(EnemyBullet& b);
void update_bullet_k18_area4(EnemyBullet& b);
void update_bullet_k18_area8(EnemyBullet& b);
void update_bullet_k19_area1(EnemyBullet& b);
void update_bullet_k19_area4(EnemyBullet& b);
void update_bullet_k19_area5(EnemyBullet& b);
void update_bullet_k19_area8(EnemyBullet& b);
void update_bullet_k20_area1(EnemyBullet& b);
void update_bullet_k20_area4(EnemyBullet& b);
void update_bullet_k20_area5(EnemyBullet& b);
void update_bullet_k20_area8(EnemyBullet& b);
void update_bullet_k21_area5(EnemyBullet& b);
void update_bullet_k21_area8(EnemyBullet& b);
void update_bullet_k22_area1(EnemyBullet& b);
void update_bullet_k22_area2(EnemyBullet& b);
void update_bullet_k22_area3(EnemyBullet& b);
void update_bullet_k22_area4(EnemyBullet& b);
void update_bullet_k22_area5(EnemyBullet& b);
void update_bullet_k22_area8(EnemyBullet& b);
void update_bullet_k23_area3(EnemyBullet& b);
void update_bullet_k23_area8(EnemyBullet& b);
void update_bullet_k24_area1(EnemyBullet& b);

// The straight mover of the shells: the flight loop slows its animation
// once param reaches 8; the heading is read again each frame.
void move_bullet_straight(EnemyBullet& b);
// One frame of a beam bound to its part: geometry, hits and fading; step 8
// for a real beam, 128 for a warning line.
void update_beam_segment(EnemyBullet& b, double step);
// 1 when the bullet of that slot hit the enemy.
int hit_bullet_on_solid_enemy(struct Enemy& e, int slot);

// The member of a kind in the current stage, or null: kinds of 25 and up,
// and kinds without a member here, run nothing.
using BulletMember = void (*)(EnemyBullet&);
BulletMember bullet_member_of(int kind);
