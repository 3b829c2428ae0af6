/*
 * Declares the per-area update functions for enemy kinds 31-36 acting as bosses, mid-bosses,
 * directors and escorts; each updates one enemy in place. Names join role, kind and area folder,
 * and one area may hold several members of a kind.
 */
#pragma once

// Only declared, since every function here takes Enemy by reference.
struct Enemy;

// The boss, mid-boss, director and escort members of enemy kinds 31-36, by
// area folder (area08 is the extra area).

// area01
void update_midboss_k31_area1(Enemy& enemy);
void update_boss_k32_area1(Enemy& enemy);

// area02
void update_midboss_k31_area2(Enemy& enemy);
void update_boss_k31_area2(Enemy& enemy);
void update_boss_k32_area2(Enemy& enemy);

// area03
void update_midboss_k31_area3(Enemy& enemy);
void update_boss_k32_area3(Enemy& enemy);
void update_boss_k33_area3(Enemy& enemy);
void update_boss_k34_area3(Enemy& enemy);

// area04
void update_midboss_k31_area4(Enemy& enemy);
void update_midboss_k32_area4(Enemy& enemy);
void update_boss_k32_area4(Enemy& enemy);

// area05
void update_midboss_k31_area5(Enemy& enemy);
void update_boss_k31_area5(Enemy& enemy);
void update_boss_k32_area5(Enemy& enemy);
void update_boss_k33_area5(Enemy& enemy);
void update_boss_k34_area5(Enemy& enemy);

// area06
void update_midboss_k31_area6(Enemy& enemy);
void update_midboss_k32_area6(Enemy& enemy);
void update_midboss_k33_area6(Enemy& enemy);
void update_boss_k32_area6(Enemy& enemy);
void update_boss_k33_area6(Enemy& enemy);
void update_boss_k34_area6(Enemy& enemy);
void update_boss_k35_area6(Enemy& enemy);
void update_boss_k36_area6(Enemy& enemy);

// area08
void update_midboss_k31_area8(Enemy& enemy);
void update_midboss_k33_area8(Enemy& enemy);
void update_boss_k32_area8(Enemy& enemy);
void update_boss_k33_area8(Enemy& enemy);
