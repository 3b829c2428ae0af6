// Kinds not built yet: each comes into play where it was placed and
// stands still; its own file replaces its line here.
#include "enemies/enemy_members.h"
#include "enemies/driver/standin_members.h"

void update_enemy_k06_std1(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k13_std1(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k15(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k17_std1(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k19_std1(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k20(Enemy& r) { run_standin_enemy(r); }
