#pragma once

#include <cstdint>

#include "core/world/hit_circle.h"

struct Enemy;
struct EnemyPart;
struct EnemyBullet;
struct HeavyProjectile;

// Every output pointer may be null. The int-valued tests return no_hit (-99)
// when nothing was hit.

// A circle of radius r at (x, y) against an enemy's own circles: 1 hit, 0
// none. A negative r tests every circle regardless of the view.
int hit_test_enemy_circles(short r, const Enemy& e, double* contact_x, double* contact_y, short* circle_radius,
                           uint8_t centre_contact, short margin_extra, double x, double y);

// The same against a part's circles: the part's hp, or no_hit.
int hit_test_enemy_part(short r, const EnemyPart& p, double* contact_x, double* contact_y, short* circle_radius,
                        uint8_t centre_contact, short margin_extra, double x, double y);

// The enemy driver's test of a player shot (shot_test 1: returns the enemy's
// hp) or of the robot's body (shot_test 0: the contact damage), parts first.
int hit_test_enemy(short r, const Enemy& e, short* part_slot, uint8_t shot_test, double* contact_x,
                   double* contact_y, short* circle_radius, uint8_t centre_contact, short margin_extra, double x,
                   double y);

// A circle moving from (start_x, start_y) to the end point; a touch moves the
// end point to where the path enters the circle. The enemy's or part's hp, or no_hit.
int hit_test_enemy_swept(double* end_x, double* end_y, short r, const Enemy& e, double start_x, double start_y);
int hit_test_enemy_part_swept(double* end_x, double* end_y, short r, const EnemyPart& p, double start_x,
                              double start_y);

// The projectile's damage, or no_hit.
int hit_test_heavy_projectile(short r, const HeavyProjectile& h, double* contact_x, double* contact_y,
                              short* circle_radius, double x, double y);

// 1 hit, 0 none; no quick reject and no view test.
int hit_test_enemy_bullet(short r, const EnemyBullet& b, double x, double y);

// 1 when the segment from the start to the end point touches the circle; the
// end point then moves to where the segment enters it (to the start when the
// segment begins inside).
int segment_touches_circle(double* end_x, double* end_y, double start_x, double start_y, double centre_x,
                           double centre_y, double radius);
