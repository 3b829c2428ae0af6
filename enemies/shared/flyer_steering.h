#pragma once

struct Enemy;

// The steering of the area flyers of areas 4 to 6 and of the extra area
// (area 4's launcher drone, heavy gunship and escort flyer, the escort
// flying in area 5 too; area 6's spinner and bubble drone; the extra area's
// gunship) and of the extra boss's body: a heading that turns toward a chase
// point near the player and a speed that falls off while the heading still
// has to turn. The flight speed is work_d4; the move and the
// wall bounce are flyer_move.h's.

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

// One chase step: turns the heading and gives the wanted speed.
double chase_step(Enemy& enemy, const ChaseStep& step);
