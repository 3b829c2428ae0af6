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
#include "enemies/tutorial/tutorial_steps.h"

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
constexpr short turning_left = 32, turning_right = 223;
constexpr int turn_frames = 3;
constexpr int kept_tiles_row = 12;
constexpr int kept_tiles_first = 50, kept_tiles_last = 52;
constexpr int kept_tile_hp = 20480;
constexpr int early_lessons_last = 12;

enum Phase : short { opening = -1, starting = 0, lesson = 1 };

// A step past the table (a director placed with high spawn flags, or the
// step after the last) runs no lesson.
const TutorialStep* step_of(int step)
{
    return step >= 0 && step < tutorial_step_count ? &tutorial_steps[step] : nullptr;
}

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
    int step = tutorial_first_step(e.frame);
    e.spawn_value = step;
    boss_script_state = static_cast<short>(step);
    e.work_i0 = -1;
    e.frame = 0;
    e.phase = starting;
    if (step_of(step) && step_of(step)->opening) {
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
    const TutorialStep* step = step_of(e.spawn_value);
    if (step && step->task == task_fire_omega) {
        boss_script_value = 0;
        // a robot without omega charges skips the omega lesson
        if (!has_omega_left()) e.spawn_value = step->without_omega;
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

void finish_lesson(Enemy& e, const TutorialStep& step)
{
    if (step.next == tutorial_clears_stage) stage_clear_state = 2;
    else next_step(e, step.next);
}

void run_lesson(Enemy& e)
{
    ++e.work_i0;
    const bool read = e.work_i0 > read_frames;
    const int s = e.spawn_value;
    const TutorialStep* step = step_of(s);
    switch (step ? step->task : task_endless) {
    case task_walk_right:
        if (player.player_x > first_walk_goal && read) finish_lesson(e, *step);
        break;
    case task_fill_energy:
        if (energy_is_full() && read) finish_lesson(e, *step);
        break;
    case task_change_robot:
        if (run.current_robot != tutorial_robot) ++tutorial_counter;
        if (tutorial_counter >= 1 && read) finish_lesson(e, *step);
        break;
    case task_turn:
        if (player.body_facing == turning_left || player.body_facing == turning_right) ++tutorial_counter;
        if (tutorial_counter >= turn_frames && read) finish_lesson(e, *step);
        break;
    case task_shoot_drones:
        if (e.work_i0 == drone_wait) {
            boss_script_value = 2;
            spawn_target_drone(-scroll_x - drone_outside);
            spawn_target_drone(view_width - scroll_x + drone_outside);
        }
        if (read && boss_script_value == 0) finish_lesson(e, *step);
        break;
    case task_fire_omega:
        press_omega();
        if (boss_script_value >= 1 && read) {
            // the message of the step passed over is skipped with it
            if (step->next != tutorial_clears_stage) ++boss_script_state;
            finish_lesson(e, *step);
        }
        break;
    case task_read:
        if (read) finish_lesson(e, *step);
        break;
    case task_reach_right:
        if (player.player_x > last_walk_goal) boss_script_value = 1;
        if (boss_script_value >= 1 && read) finish_lesson(e, *step);
        break;
    case task_take_item_guarded:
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
    case task_take_item:
    case task_take_field:
        if (step->task == task_take_item ? player.item_picked == 1 : player.energy_field_timer > 0)
            boss_script_value = 1;
        if (aux_object_count == 0 && read) end_with_items(boss_script_value == 1);
        break;
    case task_await_boss:
        if (boss_count >= 1 && read) finish_lesson(e, *step);
        break;
    case task_defeat_boss:
        // kept on purpose: the step after the last starts like any other and
        // raises the closing message over the cleared stage; no lesson runs
        if (stage_clear_state == 2) finish_lesson(e, *step);
        break;
    case task_endless:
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
