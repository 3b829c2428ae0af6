// Bosses not built yet: each appears as a counted boss that can be shot
// down and clears the stage as a falling wreck; its own file replaces its line here.
#include "bosses/boss_members.h"
#include "bosses/common/boss_standin.h"

void update_midboss_k31_area8(Enemy& e) { run_standin_boss(e, midboss_hold); }
void update_midboss_k33_area8(Enemy& e) { run_standin_boss(e, midboss_hold); }
