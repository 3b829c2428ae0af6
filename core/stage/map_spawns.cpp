// The camera's per-frame step: fade, scroll and parallax, the enemies placed
// in the map as the view reaches them, and their respawn countdown.
#include <cmath>

#include "core/assets/asset_tables.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/drawing/frame.h"
#include "core/sound/music.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "core/stage/stage_state.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "core/world/player_state.h"

namespace {

// The clear fade ramps alpha down over the timer values just below this count.
constexpr int clear_fade_frames = 160;
constexpr int reserved_band = 1;
constexpr int setpiece_id = 27;
// The back layers hide once -scroll_y reaches this many pixels.
constexpr double deep_scroll = 1280.0;

void spawn_setpiece(int id, short flags)
{
    // Setpieces spawn at the world origin with no map cell (-1, -1) and in the reserved band.
    spawn_enemy(id, 0, 0, 0, -1, -1, flags, 0, 0, 0, reserved_band);
}

void set_back_layers(uint8_t shown)
{
    background_layer_shown[0] = shown;
    background_layer_shown[1] = shown;
}

void step_fade()
{
    int c = clear_timer, f = frame_counter;
    if (c == 0) fade_alpha = 0;
    // During the clear fade, clear_timer 159 gives alpha 239 and 145 gives 15.
    if (c > 0 && c < clear_fade_frames && clear_fade_frames - c < 16)
        fade_alpha = static_cast<short>(255 - (clear_fade_frames - c) * 16);
    if (c <= 0 || c >= clear_fade_frames) {
        // Outside the clear fade, the alpha stays at 255 until frame 5, then 303 - 8f takes it
        // from 255 at frame 6 to 7 at frame 37. After that it is left as it is.
        if (f < 6 || c == clear_fade_frames) fade_alpha = 255;
        else if (f <= 37) fade_alpha = static_cast<short>(303 - 8 * f);
    }
}

void follow_robot()
{
    double old_x = scroll_x, old_y = scroll_y;
    // While the robot is destroyed, the view follows its respawn point.
    if (player.destroyed_timer > 0) follow_point(player.respawn_point[0], player.respawn_point[1]);
    else follow_point(player.player_x, player.player_y);
    for (int i = 0; i < 3; ++i) {
        if (parallax_divisor[i] <= 0) continue;
        // Each layer moves by the scroll change divided by its divisor, so divisor 2 moves half as
        // far. Layers without a positive divisor stay put.
        background_scroll_x[i] += (scroll_x - old_x) / parallax_divisor[i];
        background_scroll_y[i] += (scroll_y - old_y) / parallax_divisor[i];
    }
}

void spawn_in_window()
{
    // The window reaches 6 cells beyond the left and top edges and 5 beyond the right and bottom.
    // For example, scroll_x -160 gives first column 10 - 6 = 4.
    int first_column = static_cast<int>(std::floor(-scroll_x / 16)) - 6;
    int last_column = static_cast<int>(std::floor((playfield_width - scroll_x) / 16)) + 5;
    int first_row = static_cast<int>(std::floor(-scroll_y / 16)) - 6;
    int last_row = static_cast<int>(std::floor((playfield_height - scroll_y) / 16)) + 5;
    // only cells of the map can spawn; the rest of the window costs nothing
    if (first_column < 0) first_column = 0;
    if (first_row < 0) first_row = 0;
    if (last_column >= map_width) last_column = map_width - 1;
    if (last_row >= map_height) last_row = map_height - 1;
    for (int c = first_column; c <= last_column; ++c) {
        for (int r = first_row; r <= last_row; ++r) {
            // Triggers 0 and 2 fire for every map cell in the window each frame. The respawn timer
            // and stage_clear_state in spawn_map_cell_enemy decide whether anything spawns.
            spawn_map_cell_enemy(c, r, 0);
            spawn_map_cell_enemy(c, r, 2);
        }
    }
}

void count_down_respawns()
{
    // While respawn_hold is set, no timer counts down.
    if (respawn_hold != 0) return;
    for (int i = 0; i < respawn_cell_count; ++i) {
        int c = respawn_cell_x[i], r = respawn_cell_y[i];
        if (!is_tile_inside_map(c, r)) continue;
        // Timers stop at 0, and a timer of 0 or -1 lets the cell spawn again.
        if (map_respawn_timer[r][c] > 0) --map_respawn_timer[r][c];
    }
}

}  // namespace

void spawn_map_cell_enemy(int column, int row, int trigger)
{
    if (stage_clear_state > 0 || !is_tile_inside_map(column, row)) return;
    int id = map_enemy_id[row][column];
    int param = map_spawn_param[row][column];
    // Negative ids and ids of 1000 or more never spawn. The ones digit of the parameter must equal
    // the trigger, and the respawn timer must be spent.
    if (id < 0 || id >= 1000 || param % 10 != trigger || map_respawn_timer[row][column] > 0) return;
    // The tens and hundreds digits become the flags; for example, parameter 352 gives flags 35 on
    // trigger 2.
    short flags = static_cast<short>(param < 10 ? 0 : param / 10 % 100);
    spawn_enemy(id, 0, column * 16 + 8, row * 16 + 8, column, row, flags, trigger == 2 ? 1 : 0, 0, 0, 0);
}

void stage_start_events()
{
    int a = area_of_stage(-1), s = stage_in_area(-1);
    bool first = frame_counter == 1;
    // On the first frame of a non-tutorial stage, an event is spawned when chip layer 1 is shown.
    if (first && stage_id < 201 && chip_layer_shown[1] == 1) spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    switch (a) {
    case 1:
    case 2:
        if (first) {
            spawn_setpiece(setpiece_id, 0);
            spawn_setpiece(setpiece_id, 1);
        }
        break;
    case 3:
        if (first) {
            spawn_setpiece(setpiece_id, 0);
            // Area 3 shows the back layers on stages 1-3 from the first frame. On stage 3, they
            // hide while the view is at least 1280 pixels down.
            set_back_layers(s <= 3 ? 1 : 0);
        } else if (s == 3) {
            set_back_layers(-scroll_y >= deep_scroll ? 0 : 1);
        }
        break;
    case 5:
        if (first) spawn_setpiece(setpiece_id, 2);
        break;
    case 6:
        if (first) {
            if (s == 1)
                for (short flags = 0; flags < 3; ++flags) spawn_setpiece(36, flags);
            set_back_layers(s == 1 ? 1 : 0);
        } else if (s == 1) {
            set_back_layers(-scroll_y >= deep_scroll ? 0 : 1);
        }
        break;
    case 8:
        // Stage 1 of area 8 sets boss_count to 2 on its first frame.
        if (first && s == 1) boss_count = 2;
        break;
    default:
        break;
    }
}

void update_scroll_and_spawns()
{
    step_fade();
    stage_start_events();
    follow_robot();
    // Frame 1 resets every respawn timer to -1 and fires trigger 1 across the whole map. This
    // happens after the scroll is set and before the window spawns triggers 0 and 2.
    if (frame_counter == 1) {
        for (int c = 0; c < map_width; ++c) {
            for (int r = 0; r < map_height; ++r) {
                map_respawn_timer[r][c] = -1;
                spawn_map_cell_enemy(c, r, 1);
            }
        }
    }
    spawn_in_window();
    count_down_respawns();
    follow_music_intro();
}
