// Kinds not built yet: each comes into play where it was placed and
// stands still; its own file replaces its line here.
#include "enemies/enemy_members.h"
#include "enemies/driver/standin_members.h"

void update_enemy_k09_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k10_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k12_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k13_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k17_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k18_std2(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k19_std2(Enemy& r) { run_standin_enemy(r); }
