// Part kinds not built yet: each goes live and does nothing else; its own
// file replaces its line here.
#include "parts/part_members.h"
#include "parts/driver/standin_parts.h"

void update_part_k06_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k07_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k13_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k16_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k17_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k18_std1(EnemyPart& r) { run_standin_part(r); }
void update_part_k19_std1(EnemyPart& r) { run_standin_part(r); }
