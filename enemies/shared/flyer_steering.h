#pragma once

struct Enemy;

// The steering of the area flyers of areas 4 to 6: a heading that turns
// toward a chase point near the player, a speed that falls off while the
// heading still has to turn, and a move that bounces off walls. The flight
// speed is work_d4.

struct ChaseStep {
    double turn_rate;              // T: most the heading turns a frame
    double x_distance, y_distance; // Dx, Dy handed to the chase point
    double cap;                    // C: the speed with the heading on target
    bool slow_hover;               // holds x now and then for a slow vertical hover (spawn_value counts it)
    double leave_y;                // the height a leaving flyer climbs toward (read while leave_off_screen)
    // only the flyers that are told so climb out of the view when they leave;
    // the others keep to their chase point and go with the view's cull
    bool climbs_to_leave = false;
    bool falloff_from_old_heading = false;  // the speed falls off from the heading before this frame's turn
    double edge_turn = 32;         // more turn at the map's top or bottom while moving outward
};

// The velocity along the heading (truncated) at the flight speed.
void set_flyer_velocity(Enemy& enemy);
// One chase step: turns the heading and gives the wanted speed.
double chase_step(Enemy& enemy, const ChaseStep& step);
// The body box moved along the velocity (mode 1, step 17); the result is
// move_circle's (negative free, 1024 crushed, else the wall's angle) and
// turned gets the heading reflected off the wall.
int fly_flyer(Enemy& enemy, int damage, short* turned);
// A flyer's wall bounce: a crush kills it; any contact takes the heading the
// move turned off the wall, 64 slow frames and half the speed. True on a
// contact.
bool bounce_flyer(Enemy& enemy, int move_result, short turned);
