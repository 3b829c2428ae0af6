// The cruise of the second set's flyers: each keeps to a chase point offset
// from the robot, slows after a wall and turns back at the map's top and
// bottom.
#include "enemies/standard2/flyer_cruise.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard2/flyer_chase.h"

namespace {

constexpr double chase_x_margin = 32;
constexpr double edge_turn_step = 32;
constexpr double near_point = 32;
constexpr double near_speed = 0.8;
constexpr int hold_every = 192;
constexpr int hold_frames = 48;
constexpr double held_slowdown = 16;
constexpr double far_leaving_y = -256;
constexpr int picture_columns = 8;
constexpr int picture_beat = 4;

// The rule's flags pick which of the hold, leave and edge behaviours apply to the chase.
double steer_to_chase_point(Enemy& e, const CruiseRule& rule)
{
    double cx = e.x, cy = e.y;
    clamp_chase_point(chase_x_margin, e.box_top, e.box_bottom, &cx, &cy, e.work_d0 + rule.x_distance,
                      e.work_d1 + rule.y_distance);
    // While holding, the aim keeps the flyer's own x, so it climbs or sinks straight.
    if (rule.holds && e.spawn_value > 0) {
        cx = e.x;
        --e.spawn_value;
    }
    // A leaving flyer aims either 16 past its vertical margin (margin_y 48 gives -64) or at y =
    // -256.
    if (rule.leaves && e.leave_off_screen)
        cy = rule.leaving_above_margin ? -e.margin_y - 16 : far_leaving_y;

    short aim = angle_to_point(e.x, e.y, cx, cy);
    double old = e.heading;
    double wanted;
    // At the map top while moving up, or at the bottom while moving down, it turns by 32 and wants
    // speed 0.
    if ((e.y <= 0 && e.vy < 0) || (e.y >= map_height * 16.0 && e.vy > 0)) {
        e.heading = turn_toward_angle(aim, old, edge_turn_step);
        wanted = 0;
    } else {
        e.heading = turn_toward_angle(aim, old, rule.turn_step);
        // The falloff is measured from the heading before this frame's turn.
        wanted = turn_falloff_speed(aim, old, e.work_d2);
    }
    // read after this frame's step down: the last hold frame runs at full speed
    if (rule.holds && e.spawn_value > 0) wanted /= held_slowdown;
    double dx = cx - e.x, dy = cy - e.y;
    if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
    // only while steering: a flyer slowed after a wall skips the beat
    if (rule.holds && e.state_timer % hold_every == 0) e.spawn_value = hold_frames;
    return wanted;
}

}  // namespace

// This applies only to spawn_flag 1; it frees the flyer once live_last has reached the limit, and
// a kind with no count record never counts as over.
bool is_over_map_limit(Enemy& e, int limit)
{
    if (e.spawn_flag != 1) return false;
    KindCount* count = kind_count_of(e.kind);
    if (!count || count->live_last < limit) return false;
    e.state = enemy_free;
    return true;
}

void leave_over_map_limit(Enemy& e, int limit)
{
    if (e.spawn_flag != 1) return;
    KindCount* count = kind_count_of(e.kind);
    int n = count ? count->live_left : 0;
    // It leaves with more than limit live, or with exactly limit live once state_timer reaches
    // 512; limit 3, n 3 and a timer of 600 means it leaves.
    e.leave_off_screen = n > limit || (n == limit && e.state_timer >= 512) ? 1 : 0;
}

void step_flyer_frame(Enemy& e)
{
    // The picture steps every 4 frames and wraps from 8 back to 0, giving a 32-frame cycle.
    if (e.state_timer % picture_beat != 0) return;
    ++e.frame;
    if (e.frame >= picture_columns) e.frame = 0;
}

void start_cruise(Enemy& e, bool keep_facing, double speed_step, double speed_base)
{
    e.airborne = 1;
    e.frame = 0;
    face_enemy_toward_player(e);
    // The heading is taken from the real facing before keep_facing may reset the facing to 0.
    e.heading = e.facing == 0 ? 512 : 0;
    if (!keep_facing) e.facing = 0;
    e.spawn_value = 0;
    draw_chase_offsets(e);
    // Cruise speed from the slot: with step 0.5 and base 2, slot 4 gives (4 - 2) * 0.5 + 2 = 3.
    e.work_d2 = ((e.slot % 5) - 2) * speed_step + speed_base;
    e.work_d3 = 0;
}

double cruise_wanted_speed(Enemy& e, const CruiseRule& rule)
{
    double wanted;
    if (rule.slows_after_walls && e.phase > 0) {
        --e.phase;
        // After a wall contact it runs at a quarter of the cruise speed while phase counts down.
        wanted = e.work_d2 * 0.25;
    } else {
        wanted = steer_to_chase_point(e, rule);
    }
    return wanted;
}

void ease_cruise_speed(Enemy& e, double wanted)
{
    // Passes step_toward a step of one 32nd of the cruise speed; work_d2 = 2 gives 0.0625 per
    // frame.
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / 32);
}
