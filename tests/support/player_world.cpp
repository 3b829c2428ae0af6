/*
 * Sets up a player fixture with a floor and drives it frame by frame. SetUp clears the tile grids,
 * fills rows 20 to 49 solid, resets input, stage and pilot state, picks the party, and stands the
 * robot on the floor. It then installs an input script that copies held_keys into the kit's key
 * array. hold and release_all change held_keys through the key bindings. run_player_frames passes
 * the held keys through the real input update before each player and aux-object update.
 */
#include "support/player_world.h"

#include <algorithm>

#include "core/settings/input.h"
#include "core/world/aux_object.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "platform/testing/test_hooks.h"
#include "player/player_update.h"
#include "player/robots.h"

namespace {

// One array shared by every fixture instance; the script reads it at each input update, so SetUp
// clears it for each test.
unsigned char held_keys[256];

void press_held_keys(int, unsigned char keys[256], int*)
{
    for (int k = 0; k < 256; ++k) keys[k] = held_keys[k];
}

// Action order differs from the binding order in UP and RIGHT.
int binding_of(int action)
{
    if (action == ACTION_RIGHT) return BIND_RIGHT;
    if (action == ACTION_UP) return BIND_UP;
    return action;
}

}  // namespace

void fill_tiles(int first_column, int first_row, int last_column, int last_row, int durability)
{
    for (int r = first_row; r <= last_row; ++r) {
        for (int c = first_column; c <= last_column; ++c) {
            tile_collision[r][c] = edge_bits_all;
            tile_durability[r][c] = durability;
            tile_hp[r][c] = durability;
        }
    }
}

void PlayerWorld::SetUp()
{
    WorldTest::SetUp();
    // Zeroed before fill_tiles, so that solid tiles a previous test placed outside rows 20 to 49
    // do not remain.
    std::fill(&tile_collision[0][0], &tile_collision[0][0] + map_grid_rows * map_grid_columns, short{0});
    std::fill(&tile_durability[0][0], &tile_durability[0][0] + map_grid_rows * map_grid_columns, 0);
    std::fill(&tile_hp[0][0], &tile_hp[0][0] + map_grid_rows * map_grid_columns, 0);
    fill_tiles(0, 20, 99, 49, 99999);
    load_options();
    se_volume = 0;
    replay_mode = 3;
    init_robot_stats();
    scripted_input = 0;
    analog_control = 0;
    frame_counter = 0;
    clear_timer = 0;
    leave_stage = 0;
    stage_exit_reason = 0;
    time_out_fade = 0;
    refill_robots_for_sortie(1);
    pick_party_robot(1, 0);
    pick_party_robot(2, 5);
    pick_party_robot(3, 8);
    for (int r = 0; r < robot_count; ++r) player.robot_energy[r] = robot_max_energy[r];
    scroll_y = -160;   // the floor at screen y 160
    player.player_x = 224;
    // Puts the body's bottom on the floor's top edge at y 320, which the scroll of -160 shows at
    // screen y 160.
    player.player_y = floor_y - player.body_bottom;
    player.ride_slot = -1;
    player.time_limit = 54000;
    player.energy_use = 24;
    player.energy_regain = 24;
    player.energy_empty_frames = 0;
    player.facing_angle = 0;
    player.flame_frame = -1;
    player.flame_step = 1;
    pilot_expression_hold = 0;
    pilot_blink_timer = 204;
    std::fill(held_keys, held_keys + 256, 0);
    for (int& k : key_held_frames) k = 0;
    for (int& k : pad_held_frames) k = 0;
    for (int& k : action_held_frames) k = 0;
    test_set_input_script(press_held_keys);
}

void PlayerWorld::TearDown() { test_set_input_script(nullptr); }

void PlayerWorld::hold(int action, bool held)
{
    int code = key_config[binding_of(action)];
    // A binding outside 0 to 255 is ignored and leaves the held keys unchanged.
    if (code >= 0 && code < 256) held_keys[code] = held ? 1 : 0;
}

void PlayerWorld::release_all() { std::fill(held_keys, held_keys + 256, 0); }

void PlayerWorld::run_player_frames(int n)
{
    for (int i = 0; i < n; ++i) {
        // Installed again before each input update, so the update reads the keys held at that
        // moment.
        test_set_input_script(press_held_keys);
        update_input(true, true);
        frame_counter += 1;
        update_player();
        for (short slot = 0; slot < aux_object_count && slot < aux_object_capacity; ++slot)
            if (aux_objects[slot].state > 0) update_aux_object(slot);
    }
}
