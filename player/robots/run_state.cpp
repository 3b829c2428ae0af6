// The run: its reset, its two checkpoints, and whether it can go on.
#include <cstring>

#include "core/stage/balance_scaling.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/robots.h"

namespace {

// Turns, omega uses and changes all stop at this cap.
constexpr int turn_and_use_cap = 100;

}  // namespace

// Clears the run's counters, upgrades, charges and hit points, then saves checkpoints from that
// fresh state. Slot 0 is saved only when the stage starts an area; slot 1 is always saved. The
// order matters: saving before the clearing would store the previous run.
void reset_run_state(int keep_stage)
{
    run.score = 0;
    run.turn_count = 0;
    run.omega_use_count = 0;
    run.switch_count = 0;
    std::memset(run.upgrade_level, 0, sizeof run.upgrade_level);
    std::memset(run.omega_charges, 0, sizeof run.omega_charges);
    std::memset(run.robot_hp, 0, sizeof run.robot_hp);
    // robots_remaining, party_size, party and party_slot stay: the sortie sets them
    run.current_robot = 0;
    run.random_seed = 1;
    if (!keep_stage) stage_id = 0;
    input_block = 0;
    pause_resume_block = 0;
    staff_roll_skipped = 0;
    player.weapon_type[0] = 0;
    player.weapon_type[1] = -1;
    if (is_area_first_stage(stage_id)) save_checkpoint(0);
    save_checkpoint(1);
}

void save_checkpoint(int slot)
{
    if (slot < 0 || slot > 1) return;
    checkpoints[slot].stage_id = stage_id;
    checkpoints[slot].run = run;
}

// A nonzero area_start reads slot 0, and zero reads slot 1; the whole run struct and the stage id
// are replaced.
void restore_checkpoint(int area_start)
{
    const Checkpoint& c = checkpoints[area_start ? 0 : 1];
    stage_id = c.stage_id;
    run = c.run;
}

// The run goes on while robots remain or for the four listed stages. Otherwise it goes on only on
// an area's last stage where some robot still has hit points; a negative stage means the current
// stage_id.
bool check_run_can_continue(int stage)
{
    if (run.robots_remaining > 0) return true;
    if (stage == 30 || stage == 206 || stage == 24 || stage == 25) return true;
    int s = stage < 0 ? stage_id : stage;
    if (is_area_last_stage(s)) {
        for (int r = 0; r < robot_count; ++r)
            if (run.robot_hp[r] > 0) return true;
        return false;
    }
    return false;
}

// 99 becomes 100, and 100 stays 100.
void count_up_to_cap(short& count)
{
    if (count < turn_and_use_cap) ++count;
}
