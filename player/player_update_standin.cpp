// Until the robot, its weapons and its items are built: the robot walks
// right along the ground so the camera follows it over the stage, live
// shots and items are drawn. A later change replaces this file.
#include "core/world/aux_object.h"
#include "core/geometry/terrain.h"
#include "core/drawing/world_drawing.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/player_update.h"

namespace {
constexpr double walk_speed = 2.0;
}

void update_player()
{
    double next_x = player.player_x + walk_speed;
    if (next_x < map_width * 16.0 - 24) player.player_x = next_x;
    double ground = find_ground_below(player.player_x, player.player_y - 16, nullptr, nullptr, nullptr, nullptr);
    if (ground < map_height * 16.0) player.player_y = ground - player.body_bottom;
}

void update_player_shots(short band)
{
    int first = band == 0 ? 0 : player_shot_band_1_start;
    int end = band == 0 ? player_shot_band_1_start : PLAYER_SHOT_CAPACITY;
    for (int i = first; i < end; ++i)
        if (player_shots.state[i] > 0) draw_player_shot(i);
}

short weapon_barrel_length(int) { return 0; }

void update_aux_object(short slot)
{
    if (slot < 0 || slot >= aux_object_capacity) return;
    if (aux_objects[slot].state == 1) aux_objects[slot].state = 2;
}
