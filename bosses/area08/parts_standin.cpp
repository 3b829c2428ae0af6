// Boss part kinds not built yet: each goes live and does nothing else; its
// own file replaces its line here.
#include "bosses/boss_part_members.h"
#include "parts/driver/standin_parts.h"

void update_midboss_part_k31_area8(EnemyPart& r) { run_standin_part(r); }
void update_midboss_part_k32_area8(EnemyPart& r) { run_standin_part(r); }
void update_midboss_part_k33_area8(EnemyPart& r) { run_standin_part(r); }
