#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/staff_roll.h"
#include "platform/kit_file.h"

// The roll keeps its values in the ending enemy's record:
//   spawn_value   staff line count
//   work_i0..2    frames per picture, fade target, picture count
//   work_d0..2    scroll y, scroll speed, end y
//   work_d3       1.0 when CANCEL was held on the previous frame
//   blend_value   the cover's opacity over the picture
//   state_timer   the picture timer (the enemy update counts it)

namespace {

constexpr int staff_line_chars = 63;
constexpr int picture_row = 16;   // the ending pictures' row of the sprite table
constexpr int picture_list_end = 9999;
constexpr int unlock_score = 10000000;
constexpr int cover_step = 4;

int read_staff_lines()
{
    int file = file_open("data/txt/area07/staff.txt");
    if (file == 0) return 0;
    char line[512];
    int count = 0;
    while (count < staff_roll_line_capacity) {
        int length = file_read_line(file, line, sizeof line);
        if (length <= 0) break;
        std::snprintf(staff_roll_lines[count], sizeof staff_roll_lines[count], "%.*s", staff_line_chars, line);
        ++count;
    }
    file_close(file);
    return count;
}

void read_settings(Enemy& e)
{
    int file = file_open("data/txt/area07/setting.txt");
    if (file == 0) return;
    char line[256];
    int number = 0;
    int pictures = 0;
    while (file_read_line(file, line, sizeof line) >= 0) {
        ++number;
        int value = std::atoi(line);
        if (number == 2) e.work_d1 = value / 100.0;
        else if (number == 4) e.work_i0 = value;
        else if (number == 6) e.work_i1 = 255 - value;
        else if (number >= 8) {
            if (value == picture_list_end) break;
            // the picture row holds 16; further lines name pictures that were never loaded
            if (pictures < picture_row) ++pictures;
        }
    }
    // a list without its closing line ends at the end of the file
    if (number >= 8) e.work_i2 = pictures;
    file_close(file);
}

void start_roll(Enemy& e)
{
    e.awake = 1;
    e.leave_off_screen = 0;
    e.rough_radius = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.collision_class = 0;
    e.phase = 0;
    e.wipe_flag = 0;
    e.scale = 10000;
    e.state = enemy_live;
    scripted_input = 2;
    boss_script_state = 0;
    staff_roll_enemy = e.slot;
    hud_hidden = 1;
    e.spawn_value = read_staff_lines();
    read_settings(e);
    e.work_d0 = 284.0;
    e.work_d2 = -(e.spawn_value * 16.0) - 32.0;
    e.blend_value = 255;
    if (replay_mode == 0 && run.score >= unlock_score) extra_unlocked = 1;
    e.work_d3 = 1.0;
}

short move_toward(short value, int target)
{
    if (value > target) return static_cast<short>(std::max(value - cover_step, target));
    return static_cast<short>(std::min(value + cover_step, target));
}

void roll(Enemy& e)
{
    if (replay_mode == 1 || replay_mode == 2) staff_roll_skipped = 1;
    bool cancel = raw_button_held(0);
    if (ending_seen == 1 && e.work_d3 == 0.0 && cancel) staff_roll_skipped = 1;
    e.work_d3 = cancel ? 1.0 : 0.0;
    if (staff_roll_skipped == 1) stage_clear_state = 2;
    if (e.work_d0 <= e.work_d2) {
        stage_clear_state = 2;
        ending_seen = 1;
    } else {
        e.work_d0 -= e.work_d1;
        if (stage_clear_state == 2) ending_seen = 1;
    }
    if (e.state_timer >= e.work_i0 && boss_script_state < e.work_i2 - 1) {
        e.blend_value = move_toward(e.blend_value, 255);
        if (e.blend_value == 255) {
            e.state_timer = 0;
            ++boss_script_state;
        }
    } else {
        e.blend_value = move_toward(e.blend_value, e.work_i1);
    }
}

}  // namespace

void staff_roll(Enemy& e)
{
    if (e.state == enemy_spawned) start_roll(e);
    else roll(e);
}
