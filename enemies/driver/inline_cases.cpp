// The kind cases that the enemy dispatch runs itself: item placement, the
// tutorial's target drones, the area-6 liquid line's drops and the boss
// directors.

#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "enemies/enemy_members.h"
#include "platform/kit_sys.h"
#include "player/aux_spawn.h"

namespace {

constexpr int extra_area_index = 7;
constexpr int tutorial_first_id = 201;

constexpr int warning_event = 2;
constexpr int music_switch_event = 5;

constexpr int liquid_drop_id = 214;          // kind 22 in slots 800-959
constexpr short liquid_drop_flags = 8;
constexpr double liquid_extra_bob = 1.6;
constexpr int liquid_drop_interval = 18;
constexpr int liquid_drop_spread = 801;       // x offsets -400..400 about the view centre

constexpr int director_wait = 320;           // frames of warning before the boss comes
constexpr int generic_boss_id = 96;          // kind 32 in slots 160-479
constexpr int extra_boss_id = 160;           // kind 32 in slots 480-799
constexpr short extra_boss_slot_offset = 33; // from slot 513
constexpr int extra_boss_hold_frames = 240;  // the extra boss director waits for the stage's opening
constexpr int extra_twin_id = 95;            // kind 31 in slots 160-479
constexpr double extra_twin_spacing = 336;
constexpr double extra_twin_y = 48;
constexpr short warning_raised = 2;

void raise_warning_and_boss_music()
{
    spawn_stage_event(warning_event, 0, 0, 0, nullptr, nullptr, 0, 0);
    spawn_stage_event(music_switch_event, 0, 0, 0, nullptr, nullptr, 0, 1);
}

// A director is never hit, never culled and never wiped.
void make_director(Enemy& e)
{
    e.rough_radius = 0;
    e.collision_class = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.awake = 1;
    e.leave_off_screen = 0;
    e.phase = 0;
    e.wipe_flag = 0;
}

}  // namespace

void place_item_from_enemy(Enemy& e)
{
    if (e.state != enemy_spawned) return;
    e.state = enemy_free;
    if (stage_id < tutorial_first_id && area_index_of_stage(stage_id) == extra_area_index) return;
    // frame still holds the spawn flags, which name the item
    spawn_aux_object(e.frame, 0, e.x, e.y);
}

void run_tutorial_target_drone(Enemy& e)
{
    if (e.state != enemy_dying) {
        update_enemy_k07_std1(e);
        return;
    }
    explode_medium(1, e.x, e.y, 1, 1);
    --boss_script_value;
    e.state = enemy_free;
}

void run_liquid_line_with_spawns(Enemy& e)
{
    update_enemy_k24_area2(e);
    if (e.state != enemy_live) return;
    // the area-6 liquid bobs faster than the area-2 line it shares its member with
    e.work_d2 += liquid_extra_bob;
    while (e.work_d2 >= 1024) e.work_d2 -= 1024;
    while (e.work_d2 < 0) e.work_d2 += 1024;
    int interval = scaled_interval(liquid_drop_interval, 2);
    if (stage_clear_state <= 0 && interval > 0 && e.state_timer % interval == 0) e.phase = 1;
    if (e.phase > 0) {
        double x = 224 - scroll_x + (sys_rand() % liquid_drop_spread - 400);
        spawn_enemy(liquid_drop_id, 0, x, 0, -1, -1, liquid_drop_flags, 0, 0, 0, 0);
        e.phase = 0;
    }
}

void run_generic_boss_director(Enemy& e)
{
    if (e.state == enemy_spawned) {
        make_director(e);
        raise_warning_and_boss_music();
        return;
    }
    if (e.state == enemy_live && e.state_timer > director_wait) {
        spawn_enemy(generic_boss_id, 0, e.x, e.y, -1, -1, 0, 0, 0, 0, 0);
        e.state = enemy_free;
    }
}

void run_extra_boss_director(Enemy& e)
{
    if (e.state == enemy_spawned) {
        e.y -= 8;
        make_director(e);
        e.x = map_width * 16.0;
        return;
    }
    if (e.state != enemy_live || e.phase != 0) return;
    if (frame_counter <= extra_boss_hold_frames) {
        e.state_timer = 0;
        return;
    }
    if (e.state_timer == 1) {
        if (boss_script_state == warning_raised) return;
        raise_warning_and_boss_music();
        boss_script_state = warning_raised;
    }
    if (e.state_timer > director_wait) {
        spawn_enemy(extra_boss_id, 0, e.x, e.y, -1, -1, 0, 0, extra_boss_slot_offset, 0, 0);
        e.state = enemy_free;
    }
}

void run_extra_midboss_director(Enemy& e)
{
    if (e.state == enemy_spawned) {
        make_director(e);
        boss_script_state = 0;
        boss_script_value = e.slot;
        return;
    }
    if (e.state != enemy_live) return;
    if (e.phase == 0) {
        // the robot's own position, not the aim point
        if (player.player_x >= e.x) e.phase = 1;
    }
    if (e.phase == 1 && boss_script_state < warning_raised) {
        boss_script_state = warning_raised;
        // the twins tell themselves apart by their map row: 0 left, 1 right
        spawn_enemy(extra_twin_id, 0, e.x - extra_twin_spacing, extra_twin_y, -1, 0, 0, 0, 0, 0, 0);
        spawn_enemy(extra_twin_id, 0, e.x + extra_twin_spacing, extra_twin_y, -1, 1, 0, 0, 0, 0, 0);
        e.phase = 2;
        boss_count = 2;
    }
}

void free_spawned_enemy(Enemy& e)
{
    if (e.state == enemy_spawned) e.state = enemy_free;
}
