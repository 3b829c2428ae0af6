// Kinds not built yet: each comes into play where it was placed and
// stands still; its own file replaces its line here.
#include "enemies/enemy_members.h"
#include "enemies/driver/standin_members.h"

void update_enemy_k23_area8(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k25_area8(Enemy& r) { run_standin_enemy(r); }
void update_enemy_k26_area8(Enemy& r) { run_standin_enemy(r); }
