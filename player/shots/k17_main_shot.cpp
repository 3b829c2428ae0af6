// Robot 6's main weapon: a wide wave that passes through walls and keeps its
// height relative to the robot, rising and falling with it.
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/shots/shot_members.h"

namespace {

const ShotStart wave_start = {7.5, {{12, 11, -16}, {12, 11, 16}, {13, 11, 0}}, 44, 100, 64, 32, -1, 18};

void follow_robot_height(short slot)
{
    if (player.destroyed_timer == 0) player_shots.y[slot] = player.player_y + player_shots.work_a[slot];
}

}  // namespace

void update_shot_k17_main_shot(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, wave_start);
        s.vy[slot] = 0;
        s.blend_mode[slot] = blend_alpha;
        s.blend_value[slot] = 192;
        s.work_a[slot] = s.y[slot] - player.player_y;
        break;
    case 2:
        s.x[slot] += s.vx[slot];
        follow_robot_height(slot);
        s.frame[slot] = 4 + (frame_counter / 4) % 4;
        break;
    case 3:
        run_standard_vanish(slot);
        follow_robot_height(slot);
        break;
    default: break;
    }
}
