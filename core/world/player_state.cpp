#include "core/world/player_state.h"

PlayerState player;
RunState run;

short pilot_expression;
short pilot_blink_timer = 204;
short pilot_expression_hold;

Checkpoint checkpoints[2];

// Until init_robot_stats has run every robot has the same maxima, so a stage
// started by a test without the start-up pass still has a working robot.
int robot_max_energy[robot_count] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
int robot_max_hp[robot_count] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
short robot_icon_index[robot_count];
double robot_base_speed[robot_count];
int robot_sound_class[robot_count];
int omega_charges_base[robot_count];
int omega_charges_per_level[robot_count];
