#include "player/player_damage.h"

#include "core/world/player_state.h"

// Until the player update lands: the robot in play simply loses the hit points.
void damage_player(int amount, int)
{
    int& hp = run.robot_hp[run.current_robot >= 0 && run.current_robot < robot_count ? run.current_robot : 0];
    hp = amount >= hp ? 0 : hp - amount;
}
