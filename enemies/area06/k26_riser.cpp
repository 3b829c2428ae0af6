// Kind 26 of area 6: a riser, a large body that comes up out of the liquid
// to its placed height, bobs there and lets its part release bubble drones;
// a while after its death another rises in its place.
#include <algorithm>
#include <cmath>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"

namespace {

constexpr int riser_hp = 999;
constexpr double below_map = 192;
constexpr double rise_speed = 1.6;
constexpr double slow_down_distance = 32;
constexpr double least_rise_speed = 0.1;
// When rising begins, the body is placed 48 below the master enemy's y, if there is one; otherwise
// it rises from its start depth.
constexpr double below_surface = 48;
constexpr short under_liquid = -2, rising = -1, in_place = 0;
constexpr int rising_effect = 29;
constexpr double side_bubbles = 12;
constexpr int side_bubbles_at = 24;
constexpr int rise_at = 32;
constexpr int picture_step = 4;
constexpr int picture_columns = 8;
constexpr int still_frames = 95;       // the stage's opening frames in which risers hold still
constexpr int bob_step = 4;
constexpr double bob_height = 16;
constexpr int successor_id = 154;      // kind 26 again, in the band of slots 480-799
constexpr short alert_lead = 48;
constexpr short alert_from_bottom = 256;

void start_riser(Enemy& e)
{
    e.rough_radius = 48;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = riser_hp;
    e.hp_max = riser_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 20;
    e.hit_x[0] = -10;
    e.hit_y[0] = -5;
    e.hit_radius[1] = 20;
    e.hit_x[1] = 10;
    e.hit_y[1] = -5;
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    // work_d2 keeps the placed height as the rise target; it is also the place the successor rises
    // to.
    e.work_d2 = e.y;
    e.vy = -rise_speed;
    e.phase = under_liquid;
    e.work_d1 = 0;
    // The body starts 192 below the map bottom, and work_d0 is the base height the bob is computed
    // from.
    e.y = map_height * 16.0 + below_map;
    e.work_d0 = e.y;
    spawn_effect(rising_effect, 0, e.x, e.y, 0, 0, 2, 1.0);
    add_area_part(e, {2, 0, 0, static_cast<signed char>(e.kind), 0, 0, 0, 0, 0, 0});
}

void rise(Enemy& e)
{
    double left = std::abs(e.work_d2 - e.work_d0);
    // Within 32 of the target, the speed scales with the distance left; for example, 16 left gives
    // 16 × 1.6 / 32 = 0.8, with a floor of 0.1 so it never stalls.
    if (left < slow_down_distance) e.vy = -std::max(least_rise_speed, left * rise_speed / slow_down_distance);
    // Rising lowers y, so reaching or passing the target snaps the base onto it and stops the
    // motion.
    if (e.work_d0 <= e.work_d2) {
        e.work_d0 = e.work_d2;
        e.phase = in_place;
        e.vy = 0;
    }
}

void run_riser(Enemy& e)
{
    if (e.phase == under_liquid) {
        // At tick 24, bubbles appear 12 units to either side, ahead of the rise at tick 32.
        if (e.state_timer == side_bubbles_at) {
            spawn_effect(rising_effect, 0, e.x - side_bubbles, e.y, 0, 0, 2, 1.0);
            spawn_effect(rising_effect, 0, e.x + side_bubbles, e.y, 0, 0, 2, 1.0);
        }
        if (e.state_timer == rise_at) {
            e.phase = rising;
            if (master_enemy_index >= 0) {
                e.y = enemy_table[master_enemy_index].y + below_surface;
                e.work_d0 = e.y;
            }
        }
    } else if (e.phase == rising) {
        rise(e);
    }
    if (e.state_timer % picture_step == 0) e.frame = static_cast<short>((e.frame + 1) % picture_columns);
    // Until the stage's frame counter passes 95, neither the bob nor the rise moves the body, even
    // in the rising phase.
    if (frame_counter > still_frames) {
        e.work_d1 = reduce_angle_double(e.work_d1 + bob_step);
        e.work_d0 += e.vy;
        // y is derived from the base work_d0 and the bob angle work_d1 at radius 16; the angle
        // advances by 4 each frame.
        e.y = rotated_offset_x(e.work_d0, bob_height, 0, e.work_d1);
    }
}

}  // namespace

void update_enemy_k26_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_riser(e); break;
    case enemy_live: run_riser(e); break;
    case enemy_dying:
        explode_large_std2(1, e.x, e.y);
        begin_respawn_wait(e);
        break;
    case enemy_waiting: {
        // only a won stage holds the wait: a boss's respawn hold does not
        if (stage_clear_state > 0) {
            // state_timer is stepped back by one on each frame of a won stage.
            --e.state_timer;
            break;
        }
        // The wait is five thirds of the default delay; for example, a delay of 300 gives 500,
        // with the alert raised at 452.
        auto wait = static_cast<short>(default_respawn_delay() * 5 / 3);
        wait_for_successor(e, {static_cast<short>(wait - alert_lead), wait, alert_from_bottom, false, successor_id},
                           e.work_d2);
        break;
    }
    default: break;
    }
}
