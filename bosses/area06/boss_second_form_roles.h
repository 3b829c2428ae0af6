#pragma once

// What the area-6 boss's second form, its sixteen pieces and its tentacle
// share: the tentacle's list entries and the tip's steps the body drives,
// and the flight both the form and its pieces fly, faster and attacking
// more often the fewer pieces are left.
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

constexpr int a6_second_form_kind = 34;
constexpr int a6_tentacle_kind = 37;
constexpr short a6_opaque = 255;
// A form or piece that faces left on arrival heads left.
constexpr short a6_heading_left = 512, a6_heading_right = 0;

// list 1 holds the 28 segments and the tip, list 2 the overlay
constexpr int a6_segment_count = 28;
constexpr int a6_tip_index = 28;
constexpr int a6_overlay_index = 0;
constexpr int a6_segment_frame = 0, a6_tip_frame = 4, a6_overlay_frame = 8;

// The tip's steps: resting, waiting for the body to brake and vanish, going
// out, holding out there, then back when the body's dash ends.
constexpr short a6_tip_resting = 0, a6_tip_waiting = 1, a6_tip_out = 2, a6_tip_holding = 3, a6_tip_done = 4;

// The body's lunge word.
constexpr short a6_no_lunge = 0, a6_lunge_waiting = 1, a6_lunge_dash = 2;

// The tentacle tip and the body's dash share their speed: faster on harder
// levels, slowing over the last 32 px.
double a6_lunge_step(double remaining);

inline EnemyPart* a6_tentacle_tip(const Enemy& body) { return listed_part(body, 0, a6_tip_index); }

// The top speed of the form: 3.2 less 0.1 a piece left.
double a6_second_form_top_speed();

// Whether the attack clocks hold: the robot down, the body still appearing
// or more than 32 px outside the view.
bool a6_attack_clock_held(const Enemy& e);

// Turns the heading toward the goal by up to 4.8 and gives the wanted speed
// (less the more the heading still has to turn; none at the map's top and
// bottom edges, where the heading turns harder).
double a6_steer_toward(Enemy& e, double goal_x, double goal_y, double top_speed);

// Moves the speed toward the wanted speed by a 32nd of the top speed and the
// box along the velocity. A stuck body dies (state 3); a wall turns the
// heading off it for 64 slow frames at half the speed. True on a wall.
bool a6_fly_and_bounce(Enemy& e, double wanted, double top_speed);
