// The party: up to three robots, one of each pair, picked at the sortie.
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

constexpr short extra_area = 8;

}  // namespace

void refill_robots_for_sortie(int stage)
{
    bool any_alive = false;
    for (int r = 0; r < robot_count; ++r)
        if (run.robot_hp[r] > 0) any_alive = true;
    short area = area_of_stage(static_cast<short>(stage));
    // the full repair belongs to the sortie of area 1, of the tutorial and of
    // the extra area; the later stages of those areas keep their damage
    bool sortie_stage = is_area_first_stage(stage);
    bool full_repair = !any_alive || (sortie_stage && (area == 1 || is_tutorial_stage(stage) || area == extra_area));
    for (int r = 0; r < robot_count; ++r) {
        if (full_repair) run.robot_hp[r] = robot_max_hp[r];
        int charges = omega_charges_base[r] + omega_charges_per_level[r] * run.upgrade_level[0];
        run.omega_charges[r][0] = run.omega_charges[r][1] = charges;
    }
}

bool pick_party_robot(int pick, int robot)
{
    if (pick < 1 || pick > party_max_picks || robot < 0 || robot >= robot_count) return false;
    if (run.robot_hp[robot] < 1) return false;
    for (int i = 0; i < pick - 1; ++i) {
        int earlier = run.party[i];
        if (earlier == robot || pilot_index_of(earlier) == pilot_index_of(robot)) return false;
    }
    run.party[pick - 1] = robot;
    run.robots_remaining = run.party_size = pick;
    if (pick == 1) {
        run.party_slot = 0;
        run.current_robot = run.party[0];
        for (int i = 1; i < 6; ++i) run.party[i] = 0;
        reset_robot_state();
        player.energy_full_flash = 0;
    }
    return true;
}
