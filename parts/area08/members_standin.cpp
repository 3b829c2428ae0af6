// Part kinds not built yet: each goes live and does nothing else; its own
// file replaces its line here.
#include "parts/part_members.h"
#include "parts/driver/standin_parts.h"

void update_part_k25_area8(EnemyPart& r) { run_standin_part(r); }
void update_part_k26_area8(EnemyPart& r) { run_standin_part(r); }
