// Kind 23 of the extra area: a hatch that sinks in from above the map to its
// placed height, opens while the robot is near and lets five small fry out,
// and comes back a while after its death.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/rising_objects.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int hatch_hp = 290;
// The hatch starts this far above the map and sinks at sink_speed until sink_to_placed_height
// brings it to the placed height kept in work_d2.
constexpr double above_map = -48;
constexpr double sink_speed = 0.8;
constexpr short in_place = 0, releasing = 2;
constexpr int release_base = 24;   // scaled at index 0
constexpr int fry_step_base = 10;  // scaled at index 2
constexpr double reach = 336;
constexpr short open_frame = 7;
constexpr int frame_beat = 4;  // frames per picture while opening or closing
constexpr int children_per_release = 5;
constexpr int fry_spawn_id = 76;  // kind 12 in band 160-479
constexpr short fry_angle = 256;
constexpr short small_fry_flags = 9;
constexpr short alert_from_top = 768;
constexpr int successor_id = 151;  // kind 23 again, in the band of slots 480-799

// Saves the placed y in work_d2 before moving the hatch above the map; the waiting state later
// hands work_d2 to wait_for_successor.
void start_hatch(Enemy& e)
{
    e.rough_radius = 48;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = hatch_hp;
    e.hp_max = hatch_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 24;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 32;
    e.box_top = 32;
    e.box_bottom = 32;
    // spawn_value holds the release interval that run_fire_clock counts e.counter up to.
    e.spawn_value = static_cast<short>(scaled_interval(release_base, 0));
    e.work_d2 = e.y;
    e.y = above_map;
    e.work_d0 = above_map;
    e.work_d1 = 0;
    e.work_i0 = 0;
    e.vy = sink_speed;
    // Phase -1 marks the sink; in_place is 0 and releasing starts at 2.
    e.phase = -1;
}

// True while the robot is destroyed, the hatch is sinking or releasing, it is outside the view, or
// the aim point is more than 336 away; run_fire_clock gets this as its hold flag.
bool is_release_held(const Enemy& e)
{
    double dx = aim_point_x() - e.x, dy = aim_point_y() - e.y;
    return player.destroyed_timer != 0 || e.phase != in_place || is_outside_view(e.x, e.y, 0, 1.0) != 0 ||
           std::sqrt(dx * dx + dy * dy) > reach;
}

void release_fry(Enemy& e)
{
    // Clearing counter every release frame keeps the fire clock from running until the hatch is
    // back in place.
    e.counter = 0;
    ++e.phase;
    // Phase counts up from 2 while releasing, so the picture steps at phases 4, 8, … and reaches
    // open_frame 7 at phase 28.
    if (e.frame < open_frame && e.phase % frame_beat == 0) ++e.frame;
    if (e.frame != open_frame) return;
    // work_i0 counts frames between fry; each time it reaches scaled_interval(10, 2) one fry comes
    // out, and after the fifth the hatch returns to in_place and closes.
    if (++e.work_i0 != scaled_interval(fry_step_base, 2)) return;
    spawn_enemy(fry_spawn_id, fry_angle, e.x, e.y, -1, -1, small_fry_flags, 0, 0, 0, 0);
    e.work_i0 = 0;
    if (++e.work_i1 >= children_per_release) {
        e.phase = in_place;
        e.work_i0 = 0;
    }
}

void run_hatch(Enemy& e)
{
    if (e.phase == -1) sink_to_placed_height(e, sink_speed);
    // When the clock fires, the interval is rescaled and both counters cleared before releasing
    // starts.
    if (run_fire_clock(e.counter, e.spawn_value, is_release_held(e))) {
        e.spawn_value = static_cast<short>(scaled_interval(release_base, 0));
        e.work_i0 = 0;
        e.work_i1 = 0;
        e.phase = releasing;
    }
    if (e.phase <= in_place) {
        // While not releasing, work_i0 serves as the beat for closing: every fourth frame the
        // picture steps back by one until it reaches 0.
        if (e.frame > 0 && ++e.work_i0 % frame_beat == 0) --e.frame;
    } else {
        release_fry(e);
    }
    bob_about_base(e);
}

}  // namespace

void update_enemy_k23_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_hatch(e); break;
    case enemy_live: run_hatch(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        begin_respawn_wait(e);
        break;
    case enemy_waiting: {
        short delay = static_cast<short>(default_respawn_delay());
        wait_for_successor(e, {delay, delay, alert_from_top, true, successor_id}, e.work_d2);
        break;
    }
    default: break;
    }
}
