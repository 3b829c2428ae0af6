// Kind 25 of area 6: a leaper, a long segmented creature living below the
// bottom of the map. It leaps out in half circles toward the robot, passing
// through the terrain, now and then lunges up to fire its head, and after
// its death it comes back in a column near the robot.
#include <cmath>
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int leaper_hp = 1920;
constexpr int segment_count = 21;
constexpr int head = 10, last_segment = 19, tail = 20;
constexpr short segment_gap = 32;
constexpr short waiting_first = -2, between = -1, rising_out = 0, arcing = 1, diving = 2;
constexpr short lunging = 10, holding = 11, sinking = 12;
constexpr double first_leap_lead = 56;
constexpr int leap_wait = 64;
constexpr int wide = 12, narrow = 6;
constexpr short up = 768, down = 256;
constexpr short quarter_turn = 256;
constexpr short eighth_turn = 128;
constexpr short half_turn = 512;
constexpr double leap_height = 96;
constexpr double lunge_height = 168;
constexpr double lunge_speed_step = 0.4;
constexpr int lunges_after = 2;        // leaps before a start may be a lunge
constexpr double lunge_reach = 336;
constexpr int column_step = 6;
constexpr int near_columns = 3;
constexpr int least_column = 5;
constexpr short alert_lead = 48;

double leap_speed() { return 2.4 + 0.3 * difficulty; }
double resting_depth(const Enemy& e) { return map_height * 16.0 + e.rough_radius; }

// The leap lives in the first segment (list 1, which listed_part calls 0): interval the column C, counter the
// width Wd in tiles, work_d[0..1] the arc centre.
EnemyPart* leap_of(const Enemy& e) { return listed_part(e, 0, 0); }

void add_segments(Enemy& e)
{
    auto kind = static_cast<signed char>(e.kind);
    for (int i = 0; i < segment_count; ++i) {
        AreaPartSpec spec = {1, static_cast<signed char>(i), static_cast<signed char>(i), kind, 0, 0, 0, 0, 0, 0};
        if (i == head) spec.frame = 8;
        if (i > head) {
            spec.offset_x = segment_gap;
            spec.parent_list = 1;
            spec.parent_position = static_cast<signed char>(i - 1);
            spec.frame = i == tail ? 2 : 1;
        }
        add_area_part(e, spec);
    }
}

void start_leaper(Enemy& e)
{
    e.hp = leaper_hp;
    e.hp_max = leaper_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 8;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 16;
    e.box_top = 16;
    e.box_bottom = 16;
    e.rough_radius = 32;
    e.collision_class = 0;
    e.work_i0 = 0;
    e.work_i1 = 0;
    e.work_i2 = 0;
    e.angle = 0;
    e.frame = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.phase = waiting_first;
    e.work_d4 = leap_speed();
    e.airborne = 1;
    e.spawn_value = 1;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 0;
    e.work_d3 = 0;
    e.y = map_height * 16.0 + 32;
    add_segments(e);
}

void come_up(Enemy& e)
{
    e.phase = rising_out;
    e.collision_class = 2;
    e.work_d4 = leap_speed();
    e.y = resting_depth(e);
}

// The start of a leap from column C: its side, its width, or a lunge.
void choose_leap(Enemy& e, EnemyPart& leap)
{
    int c = leap.interval;
    e.x = c * 16.0;
    e.facing = aim_point_x() < e.x ? 0 : 255;
    int width = wide;
    if (e.facing == 0) {
        if (c - 2 * wide < 0) width = narrow;
        if (c - 2 * width < 0) e.facing = 255;
    } else {
        if (c + 2 * wide >= map_width) width = narrow;
        if (c + 2 * width >= map_width) e.facing = 0;
    }
    int lands = e.facing == 0 ? c - 2 * width : c + 2 * width;
    if (has_solid_column_near(lands) == 1) width = width == wide ? narrow : wide;
    leap.counter = width;
    if (e.spawn_value > lunges_after && std::abs(aim_point_x() - e.x) < lunge_reach) {
        e.phase = lunging;
        e.spawn_value = 0;
    } else if (e.spawn_value <= lunges_after) {
        ++e.spawn_value;
    }
}

bool passes_straight_down(double before, double after)
{
    return (before >= eighth_turn + 0.0 && before < down && after >= down) ||
           (before > down && before <= down + eighth_turn && after <= down);
}

// Steps 1-7: the phase's heading and speed; base_x, base_y get the arc
// point while arcing (true), else the move starts from where it stands.
bool steer(Enemy& e, EnemyPart& leap, double* base_x, double* base_y)
{
    double b = resting_depth(e);
    int sign = e.facing == 0 ? -1 : 1;
    switch (e.phase) {
    case waiting_first:
        e.work_d4 = 0;
        if (aim_point_x() > e.x + first_leap_lead) {
            e.facing = 255;
            come_up(e);
            leap.interval = e.cell_column;
            leap.counter = wide;
        }
        break;
    case between:
        e.work_d4 = 0;
        if (e.state_timer >= leap_wait) {
            e.state_timer = 0;
            come_up(e);
            choose_leap(e, leap);
        }
        break;
    case rising_out:
        e.heading = up;
        if (e.y <= b - leap_height) {
            e.phase = arcing;
            leap.work_d[0] = e.x + sign * leap.counter * 16.0;
            leap.work_d[1] = e.y;
            leap.interval += sign * 2 * leap.counter;
        }
        break;
    case arcing: {
        short a = angle_to_point(leap.work_d[0], leap.work_d[1], e.x, e.y);
        double radius = leap.counter * 16.0;
        *base_x = rotated_offset_x(leap.work_d[0], radius, 0, a);
        *base_y = rotated_offset_y(leap.work_d[1], radius, 0, a);
        double before = e.heading;
        e.heading = reduce_angle(a + sign * quarter_turn);
        if (passes_straight_down(before, e.heading)) {
            e.heading = down;
            e.phase = diving;
        }
        return true;
    }
    case diving: {
        e.heading = down;
        EnemyPart* last = listed_part(e, 0, last_segment);
        if (last && last->y > map_height * 16.0 + last->rough_radius) {
            e.work_d4 = 0;
            e.phase = between;
            e.collision_class = 0;
            e.state_timer = 0;
        }
        break;
    }
    case lunging:
        e.heading = up;
        if (e.y <= b - lunge_height) e.work_d4 = step_toward(e.work_d4, 0.0, lunge_speed_step);
        if (e.work_d4 == 0) {
            e.work_i0 = 0;
            e.phase = holding;
        }
        break;
    case sinking:
        e.work_d4 = step_toward(e.work_d4, leap_speed(), lunge_speed_step);
        if (e.y > b) {
            e.phase = between;
            e.collision_class = 0;
            e.state_timer = 0;
        }
        break;
    default: break;
    }
    return false;
}

void run_leaper(Enemy& e)
{
    EnemyPart* leap = leap_of(e);
    if (!leap) return;
    double base_x = 0, base_y = 0;
    if (!steer(e, *leap, &base_x, &base_y)) {
        base_x = e.x;
        base_y = e.y;
    }
    set_flight_velocity(e);
    sweep_through_terrain(e, base_x + e.vx, base_y + e.vy);
    bool reversed = e.phase == sinking;
    int turn = (e.facing == 0) != reversed ? half_turn : 0;
    e.angle = static_cast<short>(truncated_angle(e.heading + turn));
}

// The column of the next life: toward the robot in steps of six, away from
// unbreakable walls.
void choose_return_column(Enemy& e)
{
    int p = static_cast<int>(aim_point_x() / 16);
    int c = e.cell_column;
    if (p < c)
        while (std::abs(p - c) > near_columns && c > least_column) c -= column_step;
    if (p > c)
        while (std::abs(p - c) > near_columns && c + column_step < map_width) c += column_step;
    if (has_solid_column_near(c) == 1) c = c + column_step < map_width ? c + column_step : c - column_step;
    if (EnemyPart* leap = leap_of(e)) leap->interval = c;
    e.x = c * 16.0;
    raise_alert_from_bottom(e.x);
}

// The segments wait with the body (they follow its state) and come back
// with it, the leap in the column chosen while it waited.
void wait_below(Enemy& e)
{
    int d = default_respawn_delay();
    if (e.state_timer == 1) e.y = resting_depth(e);
    // Checked on every frame of the wait. The steps below still run on the
    // frame it is freed: one that ends the wait then brings it back in the
    // won stage. Kept on purpose, as the wait is written.
    if (stage_clear_state > 0) e.state = enemy_free;
    if (e.state_timer == d - alert_lead) choose_return_column(e);
    if (e.state_timer > d) {
        e.state_timer = 0;
        e.state = enemy_live;
        e.phase = between;
        e.collision_class = 0;
        e.work_d4 = 0;
        e.hp = e.hp_max;
        e.spawn_value = 0;
    }
}

}  // namespace

void update_enemy_k25_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_leaper(e); break;
    case enemy_live: run_leaper(e); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        e.state_timer = 0;
        e.state = stage_clear_state > 0 ? enemy_free : enemy_waiting;
        break;
    case enemy_waiting: wait_below(e); break;
    default: break;
    }
}
