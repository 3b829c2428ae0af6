#pragma once

struct Enemy;
struct EnemyPart;

// The roles of the area-1 boss's part kind 32 that live in their own file:
// the two gun mounts and the guns they carry. Each is given the part and
// its owner, the boss.

namespace boss1 {

void run_gun_mount(EnemyPart& part, Enemy& boss);
void run_sweep_gun(EnemyPart& part, Enemy& boss);
void run_cannon(EnemyPart& part, Enemy& boss);

// The drawn angle of a part of the boss: its base angle turned half round
// while the boss faces left.
void set_boss_part_drawn_angle(EnemyPart& part, const Enemy& boss);

}  // namespace boss1
