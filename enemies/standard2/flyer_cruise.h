#pragma once

struct Enemy;

// The flying rules that the second set's kinds 9-19 share: the cap on map-placed
// ones alive at once, the values they start with and the cruise toward a
// chase point beside the robot. Their move and bounce off walls are
// fly_and_bounce's (enemies/shared/flyer_move.h).

// How a kind cruises toward its chase point.
struct CruiseRule {
    double x_distance, y_distance;   // added to the chase offsets (D, E)
    double turn_step;                // heading turn per frame
    bool slows_after_walls;          // the slow frames after a wall contact (phase)
    bool holds;                      // the hold frames that pin the chase x now and then
    bool leaves;                     // heads for leaving_y while leave_off_screen is set
    bool leaving_above_margin;       // leaving_y is -margin_y - 16 rather than -256
};

// State 1: a map-placed one beyond its kind's limit is freed; true then.
bool is_over_map_limit(Enemy& e, int limit);
// State 2: a map-placed one leaves once its kind has too many out.
void leave_over_map_limit(Enemy& e, int limit);
// Every 4 frames the picture steps through its 8 columns.
void step_flyer_frame(Enemy& e);
// The values every cruising flyer starts with; keep_facing leaves facing as
// the face toward the player set it (else it goes back to 0 once the heading
// is chosen). Draws the chase offsets.
void start_cruise(Enemy& e, bool keep_facing, double speed_step, double speed_base);
// The speed the cruise wants this frame; turns the heading on the way.
double cruise_wanted_speed(Enemy& e, const CruiseRule& rule);
// The flight speed eased toward the wanted one, by a 32nd of the cruise speed.
void ease_cruise_speed(Enemy& e, double wanted);
