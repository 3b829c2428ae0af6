#pragma once

struct Enemy;

// The movement and appearance routines that the enemy, mid-boss and boss
// members share. "Aim point" is the player's aim point (the decoy while one
// is out, else the robot's body point).

// Latches the walking direction once (toward the aim point) and faces it.
void face_enemy_toward_player(Enemy& enemy);
// The fade-in of a child launched by a carrier (appear phase 1).
void fade_enemy(Enemy& enemy);
// The appearance of a placed enemy: cancelled during a boss's respawn hold
// or right beside the robot, the respawn warp-in, the fade-in. 1 when the
// member must return at once this frame, 0 to go on.
unsigned char update_enemy_appearance(Enemy& enemy, unsigned char face_player, unsigned char turn_frame,
                                      double factor);
// A flyer's velocity along its heading at its flight speed (work_d4), the
// step every steered flyer of both sprite sets ends its steering with.
void set_flight_velocity(Enemy& enemy);
// A steered flyer's wanted speed: the cap, less the more the heading still
// differs from the aim angle; (516 - |d|) x cap / 516 with d = aim - heading
// folded into (-512, 512], the heading taken with its fraction.
double turn_falloff_speed(short aim, double heading, double cap);
// A flyer's chase point near the aim point and inside the view.
void clamp_chase_point(short x_margin, short top_margin, short bottom_margin, double* chase_x, double* chase_y,
                       double x_distance, double y_distance);
// Turns the facing by 32 a frame toward the player, the velocity or the
// nearer side.
void turn_facing_toward_player(Enemy& enemy, unsigned char toward_player, unsigned char follow_velocity,
                               unsigned char report_turning);
// One frame of a body walking on the tiles; 1 when it fell out of the map
// bottom (it is then dying).
unsigned char move_ground_walker(Enemy& enemy, short probe, double walk_speed, double acceleration,
                                 double jump_speed, double step_limit);
// A walker just made stands on the ground when a solid tile lies on the row
// given under the column given or under either side of its box (its feet 8
// below its point); else it starts airborne in the flying phase given. Each
// member names the tile under its middle as it reads it.
void stand_or_start_flying(Enemy& enemy, int column, int row, short flying_phase);
// Breaks every breakable tile (durability 1-99999) in the rectangle.
void break_blocks_in_rect(short half_width, short half_height, double centre_x, double centre_y);
// Breaks the ground under a heavy body; with fall_check, 1 when a broken
// column leaves nothing solid down to the map bottom.
unsigned char probe_ground_under_enemy(Enemy& enemy, short solid_limit, int damage, unsigned char fall_check);
// Where a jumping body can land near reference x (side 0: away from the
// enemy's side, 1: right, other: left); ground_y (may be null) gets the
// landing row's top.
double find_landing_column(Enemy& enemy, double* ground_y, short side, double reference_x, double offset);
