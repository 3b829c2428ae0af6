// Kind 21 of area 2: a launcher that bubbles up out of the lava to its
// placed height, bobs there while its hatch throws missiles, and comes back
// a while after its death.
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/rising_objects.h"

namespace {

constexpr int launcher_hp = 999;
constexpr double below_map = 192;      // under the map's last row
// Both phases are negative. The launcher is submerged until frame 32 of state_timer, and then
// rise_to_placed_height takes over.
constexpr short submerged = -2, rising = -1;
constexpr int bubble_effect = 29;
constexpr int bubbles_at = 24, surfaces_at = 32;
constexpr double bubble_spread = 12;
constexpr int frame_beat = 4;
constexpr int frames_of_cycle = 8;
constexpr int still_until = 95;        // the stage's first frames: no rise, no bob

const AreaPartSpec hatch = {2, 0, 0, 21, 0, 0, 0, 0, 0, 0};

// The two hit circles sit side by side, 14 left and 14 right of the centre.
void spawn_launcher(Enemy& e)
{
    e.rough_radius = 48;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = launcher_hp;
    e.hp_max = launcher_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 20;
    e.hit_x[0] = -14;
    e.hit_y[0] = -5;
    e.hit_radius[1] = 20;
    e.hit_x[1] = 14;
    e.hit_y[1] = -5;
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    e.phase = submerged;
    // The launcher sinks before the first bubble, so the bubble appears at the sunk position.
    sink_below_map(e, below_map);
    spawn_effect(bubble_effect, 0, e.x, e.y, 0, 0, 2, 1.0);
    add_area_part(e, hatch);
}

void run_launcher(Enemy& e)
{
    if (e.phase == submerged) {
        if (e.state_timer == bubbles_at) {
            spawn_effect(bubble_effect, 0, e.x - bubble_spread, e.y, 0, 0, 2, 1.0);
            spawn_effect(bubble_effect, 0, e.x + bubble_spread, e.y, 0, 0, 2, 1.0);
        }
        if (e.state_timer == surfaces_at) {
            e.phase = rising;
            double surface;
            // When a surface is found, y is set 48 (rough_radius) below it and work_d0 records
            // that y. Without a surface, the launcher stays where it sank.
            if (find_liquid_surface(&surface)) {
                e.y = surface + e.rough_radius;
                e.work_d0 = e.y;
            }
        }
    }
    if (e.phase == rising) rise_to_placed_height(e);
    // The frame advances every 4 frames through 8 pictures, a cycle of 32 frames.
    if (e.state_timer % frame_beat == 0) e.frame = static_cast<short>((e.frame + 1) % frames_of_cycle);
    // Bobbing waits on the stage-wide frame_counter, not on this launcher's own timer.
    if (frame_counter > still_until) bob_about_base(e);
}

}  // namespace

void update_enemy_k21_area2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_launcher(e); break;
    case enemy_live: run_launcher(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        // After the explosion, the launcher waits in enemy_waiting until wait_to_rise_again brings
        // it back.
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        wait_to_rise_again(e);
        break;
    default: break;
    }
}
