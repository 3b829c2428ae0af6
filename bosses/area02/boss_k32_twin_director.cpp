// The director of the area-2 twin bosses: it raises the stage's liquid line,
// waits for the stage's opening, warns, switches the music and brings the
// two twins in from beyond both map edges. It then stays, unseen and never
// hit, as the board through which the twins tell each other where they
// stand.
#include "bosses/area02/boss_twin_layout.h"
#include "bosses/boss_members.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"

namespace {

constexpr int liquid_line_id = 216;       // kind 24 in slots 800-959
constexpr int twin_id = 95;               // kind 31 in slots 160-479
constexpr int opening_frames = 240;       // the stage's opening, before the timer runs
constexpr int warning_at = 1;
constexpr int twins_after = 320;          // frames of warning before the twins come
constexpr double beyond_edge = 128;       // the twins start this far outside the map
constexpr short warning_raised = 2;       // boss_stage_state: both twins fighting
constexpr int warning_event = 2;
constexpr int music_switch_event = 5;

enum Phase : short { waiting, twins_brought };

void start(Enemy& e)
{
    e.state = enemy_live;
    e.rough_radius = 0.0;
    e.margin_x = -1.0;
    e.margin_y = -1.0;
    e.collision_class = 0;
    e.phase = waiting;
    e.wipe_flag = 0;
    e.awake = 1;
    spawn_enemy(liquid_line_id, 0, 0, map_height * 16.0 - 16, -1, -1, 0, 0, 0, 0, 0);
    boss_script_state = 0;
    boss_script_value = e.slot;
}

void wait_and_bring_twins(Enemy& e)
{
    if (frame_counter <= opening_frames) e.state_timer = 0;
    if (e.state_timer == warning_at && boss_script_state < warning_raised) {
        spawn_stage_event(warning_event, 0, 0, 0, nullptr, nullptr, 0, 0);
        spawn_stage_event(music_switch_event, 0, 0, 0, nullptr, nullptr, 0, 1);
        boss_script_state = warning_raised;
    }
    if (e.state_timer <= twins_after) return;
    // the twins tell themselves apart by their map row: 0 left, 1 right
    spawn_enemy(twin_id, 0, -beyond_edge, e.y, -1, 0, 0, 0, 0, 0, 0);
    spawn_enemy(twin_id, 0, map_width * 16.0 + beyond_edge, e.y, -1, 1, 0, 0, 0, 0, 0);
    boss_count = twins::twin_count;
    e.phase = twins_brought;
}

}  // namespace

void update_boss_k32_area2(Enemy& e)
{
    if (e.state == enemy_spawned) {
        start(e);
        return;
    }
    if (e.state == enemy_live && e.phase == waiting) wait_and_bring_twins(e);
}
