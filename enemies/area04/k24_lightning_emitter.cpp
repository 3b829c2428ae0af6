// Kind 24 of area 4: a lightning emitter that sinks in from above the map to
// just below where it was placed, bobs there and strikes a lightning column
// down through the play field; destroyed, it comes back after a short wait.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int emitter_hp = 400;
constexpr int charge_part_kind = 24;
// Start height in map y; a negative value puts the emitter above the map's top edge before it
// sinks in.
constexpr double start_height = -64;
constexpr double sink_speed = 1.6;
constexpr double hover_below_place = 24;
// Within this many pixels of its hover height the sink speed falls off in proportion to the
// distance left, never below least_speed.
constexpr double slowing_distance = 32;
constexpr double least_speed = 0.1;
constexpr short descending = -1;
constexpr int interval_base = 32;
constexpr short interval_index = 2;
constexpr double strike_view_margin = 256;
// A strike sets phase to 1 and the same frame's step makes it 2, so the column fires on the
// strike's 63rd frame and the strike ends on its 191st, when phase reaches end_phase.
constexpr short fire_phase = 64, end_phase = 192;
constexpr int lightning_bullet = 17;
constexpr double column_drop = 400;
constexpr short straight_down = 256;
constexpr double column_margin = 512;
constexpr int bob_step = 4;
constexpr double bob_reach = 16;
constexpr short respawn_wait = 96;
constexpr int emitter_id = 88;

void start_emitter(Enemy& e)
{
    e.rough_radius = 64;
    e.margin_x = -1;
    e.margin_y = -1;
    e.state = enemy_live;
    e.frame = 0;
    e.phase = 0;
    e.hp = emitter_hp;
    e.hp_max = emitter_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 36;
    e.hit_x[0] = 0;
    e.hit_y[0] = -5;
    e.hit_radius[1] = 6;
    e.hit_x[1] = 0;
    e.hit_y[1] = 39;
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    add_area_part(e, {2, 0, 0, charge_part_kind, 0, 32, 0, 0, 0, 0});
    // work_d2 keeps the placed height for the hover target and for the respawn; work_d0 is the
    // base height the bob swings about, and work_d1 is the bob angle.
    e.work_d2 = e.y;
    e.y = start_height;
    e.work_d0 = start_height;
    e.work_d1 = 0;
    e.vy = sink_speed;
    e.shot_group_guard = 1;
    e.spawn_value = descending;
}

void run_emitter(Enemy& e)
{
    int interval = scaled_interval(interval_base, interval_index);
    if (e.spawn_value == descending) {
        double target = e.work_d2 + hover_below_place;
        double left = std::fabs(target - e.work_d0);
        // Example: 16 pixels short, vy = 16 × 1.6 / 32 = 0.8; vy is set before work_d0 moves, so
        // the last step can overshoot and is snapped back on the next frame.
        if (left < slowing_distance) e.vy = std::max(least_speed, left * sink_speed / slowing_distance);
        if (e.work_d0 >= target) {
            e.work_d0 = target;
            e.spawn_value = 0;
            e.vy = 0;
        }
    }
    // the count starts at 0 and a strike holds it there, and the interval
    // only grows as robots are lost: the count never stands past it
    bool strikes = run_fire_clock(e.counter, interval, false);
    // A strike that comes due while the emitter is more than strike_view_margin outside the view
    // does not start.
    if (strikes && !is_outside_view(e.x, e.y, strike_view_margin, 1.0)) e.phase = 1;
    if (e.phase > 0) {
        ++e.phase;
        e.counter = 0;
        if (e.phase == fire_phase)
            spawn_enemy_bullet(lightning_bullet, 1, 0, 0, e.slot, e.x, e.y + column_drop, 0, straight_down,
                               column_margin, 0);
        if (e.phase == end_phase) e.phase = 0;
    }
    // The charge part gets the strike phase, 0 while idle, so it can follow the strike.
    if (EnemyPart* glow = listed_part(e, 2, 0)) glow->phase = e.phase;
    e.work_d0 += e.vy;
    e.work_d1 = reduce_angle(static_cast<int>(e.work_d1) + bob_step);
    // The bob is applied even during the descent; y swings up to bob_reach either side of the base
    // height work_d0.
    e.y = rotated_offset_x(e.work_d0, bob_reach, 0, e.work_d1);
}

}  // namespace

void update_enemy_k24_area4(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_emitter(e); break;
    case enemy_live: run_emitter(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        begin_respawn_wait(e);
        break;
    // The placed height kept in work_d2 is passed to the respawn together with this kind's spawn
    // id.
    case enemy_waiting: wait_to_respawn_from_top(e, respawn_wait, emitter_id, e.work_d2); break;
    default: break;
    }
}
