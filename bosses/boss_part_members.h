/*
 * Declares the per-area update functions for boss part kinds 31-37, each updating one EnemyPart in
 * place. A function picks its part's role itself, often by frame.
 */
#pragma once

// Only declared, since parts are passed by reference.
struct EnemyPart;

// The members of boss part kinds 31-37, by area folder.

// area01
void update_midboss_part_k31_area1(EnemyPart& part);
void update_boss_part_k31_area1(EnemyPart& part);
void update_midboss_part_k32_area1(EnemyPart& part);
void update_boss_part_k32_area1(EnemyPart& part);

// area02
void update_midboss_part_k31_area2(EnemyPart& part);
void update_boss_part_k31_area2(EnemyPart& part);
void update_midboss_part_k32_area2(EnemyPart& part);
void update_boss_part_k32_area2(EnemyPart& part);

// area03
void update_midboss_part_k31_area3(EnemyPart& part);
void update_boss_part_k31_area3(EnemyPart& part);
void update_boss_part_k32_area3(EnemyPart& part);
void update_midboss_part_k33_area3(EnemyPart& part);
void update_boss_part_k33_area3(EnemyPart& part);

// area04
void update_midboss_part_k31_area4(EnemyPart& part);
void update_boss_part_k31_area4(EnemyPart& part);
void update_boss_part_k32_area4(EnemyPart& part);
void update_midboss_part_k33_area4(EnemyPart& part);
void update_midboss_part_k34_area4(EnemyPart& part);

// area05
void update_midboss_part_k31_area5(EnemyPart& part);
void update_boss_part_k31_area5(EnemyPart& part);
void update_midboss_part_k32_area5(EnemyPart& part);
void update_boss_part_k32_area5(EnemyPart& part);
void update_midboss_part_k33_area5(EnemyPart& part);
void update_boss_part_k33_area5(EnemyPart& part);
void update_boss_part_k34_area5(EnemyPart& part);
void update_boss_part_k35_area5(EnemyPart& part);

// area06
void update_midboss_part_k31_area6(EnemyPart& part);
void update_boss_part_k31_area6(EnemyPart& part);
void update_boss_part_k32_area6(EnemyPart& part);
void update_midboss_part_k33_area6(EnemyPart& part);
void update_boss_part_k34_area6(EnemyPart& part);
void update_midboss_part_k36_area6(EnemyPart& part);
void update_boss_part_k36_area6(EnemyPart& part);
void update_boss_part_k37_area6(EnemyPart& part);

// area08
void update_midboss_part_k31_area8(EnemyPart& part);
void update_boss_part_k31_area8(EnemyPart& part);
// The twins' bomb launcher runs from missile_box_frame up and the hatch cover below it. States 3
// and above end the part or leave it idle.
void update_midboss_part_k32_area8(EnemyPart& part);
// Returns at once for a part with no owner or state below 1. Otherwise frames 8, 9 and 10 run the
// beam cannon, drop gun and releaser, and any other frame runs the core.
void update_boss_part_k32_area8(EnemyPart& part);
// Frame 15 is the escort drone's saw; every other kind-33 part goes through the kind-31 function,
// as the right twin's legs, holder and guns.
void update_midboss_part_k33_area8(EnemyPart& part);
void update_boss_part_k33_area8(EnemyPart& part);
