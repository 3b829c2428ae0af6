#pragma once

#include <cstdint>

// Bodies (the robot, walkers) are boxes [x - w, x + w] x [y - top, y + bottom]
// that stand on ground, bump ceilings, stop at walls and ride solid enemies.
// Moving circles (shots, flyers, rays) are probe boxes of half width a,
// extent b above and c below their centre, moved in steps.

// Wall angles returned by the circle steps.
constexpr int wall_free = -1;
constexpr int wall_horizontal = 0;   // a floor or a ceiling
constexpr int wall_vertical = 768;   // a side wall or the side of a solid enemy
constexpr int wall_stopped = 1024;

// Circle step modes.
constexpr short circle_mode_stop = 0;    // any contact stops (1024)
constexpr short circle_mode_slide = 1;   // a contact gives its wall angle
constexpr short circle_mode_break = 2;   // tiles that yield to the damage do not stop it

// Moves the body at (*x, *y) toward (new_x, new_y). The airborne flag, the
// ridden slot and the velocities (each velocity pointer may be null) are
// updated. Returns 1 when the body was squeezed between opposite contacts.
int move_body(double* x, double* y, uint8_t* airborne, short half_width, short top, short bottom,
              short* ridden_slot, double* vx, double* vy, double new_x, double new_y);

// The solid-enemy pass of move_body: -1 landed on top of one, 1 bumped one
// from below, 0 neither. side: -1 pushed left, +1 pushed right, 0.
int move_body_on_solid_enemies(uint8_t airborne, short* side, double* carried_vx, uint8_t* squeezed,
                               short* ridden_slot, short half_width, short top, short bottom, double old_x,
                               double old_y, double* new_x, double* new_y);
// The terrain pass of move_body: 1 bumped a ceiling, -1 landed, 0 neither.
int move_body_through_terrain(short* side, short half_width, short top, short bottom, double old_x, double old_y,
                              double* new_x, double* new_y);
// Returns the side (+1 pushed right, -1 pushed left) when the body's leading
// edge went into a wall, else 0.
short push_body_out_of_wall(short pad_top, short pad_bottom, short half_width, short top, short bottom,
                            double old_edge_ceiling_y, double old_edge_ground_y, double old_x, double old_y,
                            double* new_x, short side);

// Moves a circle from (*x, *y) toward the target, in steps of `step` along
// the heading (or the straight line when heading is null or negative; the
// angle used is then stored back). A step above a tile (16 px), or one not
// above 0, takes the whole move straight to the target at once, whatever
// the heading. A wall met mirrors *heading off it. Returns the wall angle of
// the first contact, -1 when the whole move was free, 1024 when stopped.
int move_circle(double* x, double* y, short a, short b, short c, short* heading, uint8_t skip_hittable, short mode,
                int damage, uint8_t strict, double target_x, double target_y, double step);
int collide_step(double* x, double* y, short a, short b, short c, short* heading, uint8_t skip_hittable,
                 short mode, int damage, uint8_t strict, double target_x, double target_y);
// Sliding moves against every solid enemy; *touched_enemy tells whether the
// last step touched one.
int move_circle_flagged(double* x, double* y, short a, short b, short c, short* heading, double target_x,
                        double target_y, double step, uint8_t* touched_enemy);
int collide_step_flagged(double* x, double* y, short a, short b, short c, short* heading, double target_x,
                         double target_y, uint8_t* touched_enemy);
int circle_vs_tiles(double* x, double* y, short a, short b, short c, short mode, int damage, uint8_t strict,
                    double previous_x, double previous_y);
int circle_vs_solid_enemies(double* x, double* y, uint8_t skip_hittable, short a, short b, short c, short mode,
                            int damage, double previous_x, double previous_y);

// Marches (*x, *y) along the angle in steps until it is 64 px beyond the
// view or, with damage above 0, a contact stops it.
void ray_to_wall(double* x, double* y, uint8_t skip_hittable, double* distance, int damage, double angle,
                 double step);
