/*
 * Declares the part kind members that the dispatch tables index, each updating one part for a
 * frame. Several serve more than one slot. update_part_k01_std2 and update_part_k05_std2 also run
 * kinds 2 and 6 in the second set, and update_part_k07_std1 runs kind 22 in the tutorial.
 * update_part_k22_area1 and update_part_k23_area1 also run in areas 2 and 5, update_part_k27_area1
 * runs in areas 1 to 3, and update_part_k27_area4 in areas 4 and 5. update_part_k22_area8 runs
 * kinds 22 and 24 in the extra area and kinds 28 and 29 in every column.
 */
#pragma once

struct EnemyPart;

// The part kind members of the standard sprite sets and the areas; the
// shared kinds 12 and 14 are in parts/shared/part_routines.h.

// standard1
void update_part_k00_std1(EnemyPart& part);
void update_part_k01_std1(EnemyPart& part);
void update_part_k02_std1(EnemyPart& part);
void update_part_k03_std1(EnemyPart& part);
void update_part_k04_std1(EnemyPart& part);
void update_part_k05_std1(EnemyPart& part);
void update_part_k06_std1(EnemyPart& part);
void update_part_k07_std1(EnemyPart& part);
void update_part_k09_std1(EnemyPart& part);
void update_part_k10_std1(EnemyPart& part);
void update_part_k11_std1(EnemyPart& part);
void update_part_k13_std1(EnemyPart& part);
void update_part_k16_std1(EnemyPart& part);
void update_part_k17_std1(EnemyPart& part);
void update_part_k18_std1(EnemyPart& part);
void update_part_k19_std1(EnemyPart& part);

// standard2
void update_part_k00_std2(EnemyPart& part);
void update_part_k01_std2(EnemyPart& part);
void update_part_k05_std2(EnemyPart& part);
void update_part_k08_std2(EnemyPart& part);
void update_part_k10_std2(EnemyPart& part);
void update_part_k18_std2(EnemyPart& part);
void update_part_k19_std2(EnemyPart& part);

// area01
void update_part_k21_area1(EnemyPart& part);
void update_part_k22_area1(EnemyPart& part);
void update_part_k23_area1(EnemyPart& part);
void update_part_k27_area1(EnemyPart& part);

// area02
void update_part_k21_area2(EnemyPart& part);
void update_part_k26_area2(EnemyPart& part);

// area04
void update_part_k21_area4(EnemyPart& part);
void update_part_k22_area4(EnemyPart& part);
void update_part_k23_area4(EnemyPart& part);
void update_part_k25_area4(EnemyPart& part);
void update_part_k26_area4(EnemyPart& part);
void update_part_k27_area4(EnemyPart& part);

// area05
void update_part_k21_area5(EnemyPart& part);

// area06
void update_part_k21_area6(EnemyPart& part);
void update_part_k25_area6(EnemyPart& part);
void update_part_k26_area6(EnemyPart& part);

// area08
void update_part_k21_area8(EnemyPart& part);
void update_part_k22_area8(EnemyPart& part);
void update_part_k25_area8(EnemyPart& part);
void update_part_k26_area8(EnemyPart& part);
