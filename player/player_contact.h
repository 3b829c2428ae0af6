#pragma once

struct Enemy;
struct EnemyPart;

// After a body hit of the robot by the enemy or its part (or null) at the
// contact point: knock-back both ways, 75 damage to the toucher, 23 to the robot.
void enemy_touches_player(Enemy& e, EnemyPart* part, double contact_x, short no_robot_damage, double contact_y);
