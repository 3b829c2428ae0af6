// The tutorial director: an invisible enemy that walks the player through
// numbered lessons, shows each lesson's message, watches the robot until the
// lesson is done and the message had time to be read, spawns target drones,
// and in the end clears or fails the stage.
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"

namespace {

constexpr int message_event = 4;
constexpr int target_drone_id = 150;
constexpr int read_frames = 320;           // a lesson lasts at least this long
constexpr int drone_wait = 160;
constexpr double drone_outside = 128;
constexpr double drone_y = 32;
constexpr double view_width = 448;
constexpr double first_walk_goal = 432;
constexpr double last_walk_goal = 416;
constexpr int flags_to_step = 7;
constexpr int last_step = 19;
constexpr short turning_left = 32, turning_right = 223;
constexpr int turn_frames = 3;
constexpr int kept_tiles_row = 12;
constexpr int kept_tiles_first = 50, kept_tiles_last = 52;
constexpr int kept_tile_hp = 20480;
constexpr int early_lessons_last = 12;

enum Phase : short { opening = -1, starting = 0, lesson = 1 };

void show_message()
{
    spawn_stage_event(message_event, boss_script_state, 0, 0, nullptr, nullptr, 1, 0);
}

bool has_omega_left()
{
    int r = run.current_robot;
    // a robot number past the table has nothing to fire
    if (r < 0 || r >= robot_count) return false;
    return run.omega_charges[r][0] > 0;
}

bool energy_is_full()
{
    int r = run.current_robot;
    if (r < 0 || r >= robot_count) return false;
    return player.robot_energy[r] == robot_max_energy[r];
}

void spawn_target_drone(double x)
{
    spawn_enemy(target_drone_id, 0, x, drone_y, -1, -1, 0, 0, 0, 0, 0);
}

void next_step(Enemy& e, int step)
{
    e.spawn_value = step;
    e.phase = starting;
    tutorial_counter = 0;
    tutorial_robot = static_cast<short>(run.current_robot);
}

void fail_stage()
{
    leave_stage = 1;
    stage_exit_reason = 1;
}

void place(Enemy& e)
{
    e.awake = 1;
    e.leave_off_screen = 0;
    e.state = enemy_live;
    e.rough_radius = 0;
    e.collision_class = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    int step = e.frame;
    if (step > 0) step += flags_to_step;
    e.spawn_value = step;
    boss_script_state = static_cast<short>(step);
    e.work_i0 = -1;
    e.frame = 0;
    e.phase = starting;
    if (step == 0 || step == 18) {
        e.phase = opening;
        scripted_input = 1;
        boss_script_state = -1;
    }
    boss_script_value = 0;
    tutorial_item_latch = 0;
    tutorial_counter = 0;
    tutorial_robot = 0;
    e.wipe_flag = 0;
    e.x = 224 - scroll_x;
    e.y = 112 - scroll_y;
}

void open(Enemy& e)
{
    if (e.work_i0 == -1) {
        boss_script_state = static_cast<short>(e.spawn_value);
        show_message();
    }
    ++e.work_i0;
    if (e.work_i0 > read_frames) {
        e.phase = starting;
        scripted_input = 0;
        clear_timer = 0;
    }
}

void start_step(Enemy& e)
{
    if (boss_script_state != e.spawn_value) return;
    e.work_i0 = 0;
    e.phase = lesson;
    int s = e.spawn_value;
    if (s == 5 || s == 8 || s == 11) {
        boss_script_value = 0;
        // a robot without omega charges skips the omega lesson
        if (!has_omega_left()) e.spawn_value = s + 1;
    }
    boss_script_state = static_cast<short>(e.spawn_value + 1);
    show_message();
}

void press_omega()
{
    if (query_action(ACTION_OMEGA_WEAPON) == 1 && player.switching == 0 && player.change_hold_counter == 0)
        boss_script_value = 1;
}

void end_with_items(bool passed)
{
    if (passed) stage_clear_state = 2;
    else fail_stage();
}

void run_lesson(Enemy& e)
{
    ++e.work_i0;
    const bool read = e.work_i0 > read_frames;
    const int s = e.spawn_value;
    switch (s) {
    case 0:
        if (player.player_x > first_walk_goal && read) next_step(e, 1);
        break;
    case 1:
        if (energy_is_full() && read) next_step(e, 2);
        break;
    case 2:
    case 7:
    case 10:
        if (run.current_robot != tutorial_robot) ++tutorial_counter;
        if (tutorial_counter >= 1 && read) next_step(e, s + 1);
        break;
    case 3:
        if (player.body_facing == turning_left || player.body_facing == turning_right) ++tutorial_counter;
        if (tutorial_counter >= turn_frames && read) next_step(e, 4);
        break;
    case 4:
        if (e.work_i0 == drone_wait) {
            boss_script_value = 2;
            spawn_target_drone(-scroll_x - drone_outside);
            spawn_target_drone(view_width - scroll_x + drone_outside);
        }
        if (read && boss_script_value == 0) next_step(e, 5);
        break;
    case 5:
    case 8:
    case 11:
        press_omega();
        if (boss_script_value >= 1 && read) {
            if (s == 11) {
                stage_clear_state = 2;
            } else {
                ++boss_script_state;
                next_step(e, s + 2);
            }
        }
        break;
    case 6:
    case 9:
    case 12:
        if (read) {
            if (s == 12) stage_clear_state = 2;
            else next_step(e, s + 1);
        }
        break;
    case 13:
        if (player.player_x > last_walk_goal) boss_script_value = 1;
        if (boss_script_value >= 1 && read) stage_clear_state = 2;
        break;
    case 14:
        if (e.work_i0 < drone_wait) break;
        // boss_script_value is the only latch: a drone shot down while
        // items remain brings the next one, as recorded runs show
        if (boss_script_value == 0 && aux_object_count > 0) {
            boss_script_value = 1;
            spawn_target_drone(view_width - scroll_x + drone_outside);
        }
        if (player.item_picked == 1) tutorial_item_latch = 1;
        if (aux_object_count == 0 && read) end_with_items(tutorial_item_latch == 1);
        break;
    case 15:
    case 16:
        if (s == 15 ? player.item_picked == 1 : player.energy_field_timer > 0) boss_script_value = 1;
        if (aux_object_count == 0 && read) end_with_items(boss_script_value == 1);
        break;
    case 18:
        if (boss_count >= 1 && read) next_step(e, 19);
        break;
    case 19:
        // kept on purpose: the step after the last starts like any other and
        // raises the closing message over the cleared stage; no lesson runs
        if (stage_clear_state == 2) next_step(e, last_step + 1);
        break;
    default:
        break;
    }
    if (s <= early_lessons_last && e.phase == lesson)
        for (int c = kept_tiles_first; c <= kept_tiles_last; ++c) tile_hp[kept_tiles_row][c] = kept_tile_hp;
}

}  // namespace

void update_enemy_k21_tutorial(Enemy& e)
{
    if (e.state == enemy_spawned) {
        place(e);
        return;
    }
    if (e.state != enemy_live) return;
    switch (e.phase) {
    case opening: open(e); break;
    case starting: start_step(e); break;
    case lesson: run_lesson(e); break;
    default: break;
    }
}
