#pragma once

#include <cstdint>

struct Enemy;

// The kind members of the standard and area enemies, by sprite set and
// area folder. The enemy driver's dispatch picks one per kind, set, area and
// stage; each takes the record and keeps all its state in it and its parts.

// standard1
void update_enemy_k00_std1(Enemy& enemy);
void update_enemy_k01_std1(Enemy& enemy);
void update_enemy_k02_std1(Enemy& enemy);
void update_enemy_k04_std1(Enemy& enemy);
void update_enemy_k05_std1(Enemy& enemy);
void update_enemy_k06_std1(Enemy& enemy);
void update_enemy_k07_std1(Enemy& enemy);
void update_enemy_k08_std1(Enemy& enemy);
void update_enemy_k09_std1(Enemy& enemy);
void update_enemy_k10_std1(Enemy& enemy);
void update_enemy_k11_std1(Enemy& enemy);
void update_enemy_k12_std1(Enemy& enemy);
void update_enemy_k13_std1(Enemy& enemy);
void update_enemy_k15(Enemy& enemy);
void update_enemy_k17_std1(Enemy& enemy);
void update_enemy_k19_std1(Enemy& enemy);
void update_enemy_k20(Enemy& enemy);

// standard2
void update_enemy_k00_std2(Enemy& enemy);
void update_enemy_k01_std2(Enemy& enemy);
void update_enemy_k05_std2(Enemy& enemy);
void update_enemy_k07_std2(Enemy& enemy);
void update_enemy_k08_std2(Enemy& enemy);
void update_enemy_k09_std2(Enemy& enemy);
void update_enemy_k10_std2(Enemy& enemy);
void update_enemy_k12_std2(Enemy& enemy);
void update_enemy_k13_std2(Enemy& enemy);
void update_enemy_k17_std2(Enemy& enemy);
void update_enemy_k18_std2(Enemy& enemy);
void update_enemy_k19_std2(Enemy& enemy);

// area01
void update_enemy_k21_area1(Enemy& enemy);
void update_enemy_k22_area1(Enemy& enemy);
void update_enemy_k23_area1(Enemy& enemy);
void update_enemy_k27_area1(Enemy& enemy);
void update_enemy_k30(Enemy& enemy);

// area02
void update_enemy_k21_area2(Enemy& enemy);
void update_enemy_k24_area2(Enemy& enemy);
void update_enemy_k25_area2(Enemy& enemy);
void update_enemy_k26_area2(Enemy& enemy);

// area03
void update_enemy_k21_area3(Enemy& enemy);

// area04
void update_enemy_k21_area4(Enemy& enemy);
void update_enemy_k22_area4(Enemy& enemy);
void update_enemy_k23_area4(Enemy& enemy);
void update_enemy_k24_area4(Enemy& enemy);
void update_enemy_k25_area4(Enemy& enemy);
void update_enemy_k26_area4(Enemy& enemy);
void update_enemy_k27_area4(Enemy& enemy);

// area05
void update_enemy_k21_area5(Enemy& enemy);
void update_enemy_k24_area5(Enemy& enemy);
void update_enemy_k26_area5(Enemy& enemy);
void update_enemy_k28_area5(Enemy& enemy);
// The lift platforms' squeeze test: a robot pressed against terrain inside
// the platform's body box breaks the platform (state 3); 1 when it did.
uint8_t check_player_breaks_enemy(Enemy& enemy);

// area06
void update_enemy_k21_area6(Enemy& enemy);
void update_enemy_k22_area6(Enemy& enemy);
void update_enemy_k23_area6(Enemy& enemy);
void update_enemy_k25_area6(Enemy& enemy);
void update_enemy_k26_area6(Enemy& enemy);
void update_enemy_k27_area6(Enemy& enemy);

// area08
void update_enemy_k21_area8(Enemy& enemy);
void update_enemy_k22_area8(Enemy& enemy);
void update_enemy_k23_area8(Enemy& enemy);
void update_enemy_k25_area8(Enemy& enemy);
void update_enemy_k26_area8(Enemy& enemy);

// tutorial
void update_enemy_k21_tutorial(Enemy& enemy);
