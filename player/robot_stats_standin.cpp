// Until the robot stats are read: every robot has the same maxima. A later
// change replaces this file.
#include "player/robots.h"

int robot_max_energy[robot_count] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
int robot_max_hp[robot_count] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
