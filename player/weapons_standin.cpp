// Until the weapons are built: the robot fires nothing, no shot starts, and
// live shots are only drawn. A later change replaces this file.
#include "core/drawing/world_drawing.h"
#include "core/world/player_shots.h"
#include "player/player_update.h"

void fire_player_weapon() {}

void spawn_player_shot(short, int, short, short, double, double, double) {}

void update_player_shots(short band)
{
    int first = band == 0 ? 0 : player_shot_band_1_start;
    int end = band == 0 ? player_shot_band_1_start : PLAYER_SHOT_CAPACITY;
    for (int i = first; i < end; ++i)
        if (player_shots.state[i] > 0) draw_player_shot(i);
}

short weapon_barrel_length(int) { return 0; }
