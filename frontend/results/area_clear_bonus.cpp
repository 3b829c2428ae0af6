#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/results/area_clear.h"
#include "player/robots.h"

short area_clear_stage(short stage_arg) { return stage_arg < 0 ? stage_id : stage_arg; }

AreaClearBonus area_clear_bonus(short stage_arg)
{
    AreaClearBonus b = {};
    int places = run.party_size;
    if (places < 0) places = 0;
    if (places > party_max_picks) places = party_max_picks;   // the record has room for more places than a party fills
    for (int i = 0; i < places; ++i) {
        int robot = run.party[i];
        if (robot < 0 || robot >= robot_count) continue;   // a party entry from a bad record picks no robot
        int h = run.robot_hp[robot];
        int m = robot_max_hp[robot];
        if (h < 1) continue;
        // a robot table without a maximum would divide by zero: its share is then nothing
        double share = m > 0 ? h * 50000.0 / m : 0.0;
        int bi = static_cast<int>(share + 100000);
        b.robot_bonus[i] = bi > 0 ? bi : 0;
        b.total += b.robot_bonus[i];
    }
    b.multiplier = area_clear_stage(stage_arg) == area_clear_extra_stage ? area_clear_extra_multiplier : difficulty + 1;
    b.bonus = static_cast<int>(static_cast<double>(b.multiplier) * b.total);
    return b;
}
