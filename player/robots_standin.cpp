// Until the robots and the party are built: a run of one robot that never
// loses its hit points. A later change replaces this file.
#include <cstring>

#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "player/robots.h"


void init_robot_stats() {}

void reset_run_state(int keep_stage)
{
    std::memset(&run, 0, sizeof run);
    for (int r = 0; r < robot_count; ++r) run.robot_hp[r] = 100;
    run.party[0] = 0;
    for (int i = 1; i < 6; ++i) run.party[i] = -1;
    run.party_size = 1;
    run.robots_remaining = 1;
    run.random_seed = 1;
    if (!keep_stage) stage_id = 0;
    if (is_area_first_stage(stage_id)) save_checkpoint(0);
    save_checkpoint(1);
}

void save_checkpoint(int slot)
{
    if (slot < 0 || slot > 1) return;
    checkpoints[slot].stage_id = stage_id;
    checkpoints[slot].run = run;
}

void restore_checkpoint(int area_start)
{
    const Checkpoint& c = checkpoints[area_start ? 0 : 1];
    stage_id = c.stage_id;
    run = c.run;
}

bool check_run_can_continue(int) { return true; }

void reset_robot_state() {}
