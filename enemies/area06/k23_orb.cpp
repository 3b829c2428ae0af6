// Kind 23 of area 6: an orb that a spinner's launcher holds while it
// spirals out, then lets go; it flies at the robot circling about a moving
// centre and bursts on terrain.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/distance.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int orb_hp = 160;
constexpr double radial_start = 1.4;
constexpr double full_radius = 56;
constexpr double radial_slowdown = 0.14;
constexpr int picture_step = 3;
constexpr short last_column = 8, loop_column = 4;
constexpr int core_position = 4;
constexpr double free_margin = 128;
constexpr double top_speed = 1.6, speed_gain = 0.1;   // of speed class 1
constexpr int breaks_anything = 10000;
constexpr double view_width = 448;

void start_orb(Enemy& e)
{
    e.hp = orb_hp;
    e.hp_max = orb_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 8;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 16;
    // A margin of -1 keeps the screen-exit check in run_orb switched off while the orb is still
    // held.
    e.margin_x = -1;
    e.margin_y = -1;
    e.box_half_width = 6;
    e.box_top = 6;
    e.box_bottom = 6;
    e.work_d4 = 0;
    e.airborne = 1;
    e.contact_damage = -damage_of_class(3);
    // work_d0 is the orbit radius, starting at the orb's spawn distance from its spinner; with no
    // parent it keeps whatever value it already had.
    if (e.parent) e.work_d0 = distance_between(e.parent->x, e.parent->y, e.x, e.y);
    e.work_d1 = radial_start;
    e.work_d2 = 0;
    // This must run before frame is zeroed below, because the spawn value arrives in frame and
    // holds the launcher's entry in the spinner's list 2.
    e.spawn_value = e.frame;   // the spawn flags: its launcher's place in list 2
    // work_i0 is 0 while the launcher holds the orb and 1 once it has been released.
    e.work_i0 = 0;
    e.work_i1 = 0;
    e.angle = 0;
    e.frame = 0;
}

void release(Enemy& e, const Enemy& spinner, const EnemyPart* launcher)
{
    // This marks the orb as released, so run_orb calls circle_in from the next frame on.
    e.work_i0 = 1;
    // The margin becomes 16 + 128 = 144, which turns on the screen-exit check in run_orb.
    e.margin_x = e.rough_radius + free_margin;
    e.margin_y = e.margin_x;
    // The orbit centre starts at the spinner's position and then drifts by the orb's velocity each
    // frame in circle_in.
    e.target_x = spinner.x;
    e.target_y = spinner.y;
    // The speed restarts at zero, so the drift ramps up from rest.
    e.work_d4 = 0;
    e.heading = angle_to_point(spinner.x, spinner.y, aim_point_x(), aim_point_y());
    // a launcher already gone leaves the orb going round from where it is
    e.work_d2 = launcher ? launcher->base_angle : angle_to_point(spinner.x, spinner.y, e.x, e.y);
    const EnemyPart* core = listed_part(spinner, 2, core_position);
    // work_d3 is the angle added to the orbit each frame, read from the spinner's core entry;
    // without a core the orbit angle stays fixed.
    e.work_d3 = core ? core->work_d[1] : 0;
}

// Where a held orb wants to be; false when it has no spinner any more.
bool hold(Enemy& e, double* want_x, double* want_y)
{
    // When the spinner is gone, the orb dies and run_orb returns before it moves or is tested
    // against terrain.
    if (!e.parent) {
        e.state = enemy_dying;
        return false;
    }
    const Enemy& spinner = *e.parent;
    const EnemyPart* launcher = listed_part(spinner, 2, e.spawn_value);
    double along = launcher ? launcher->base_angle : angle_to_point(spinner.x, spinner.y, e.x, e.y);
    *want_x = rotated_offset_x(spinner.x, e.work_d0, 0, along);
    *want_y = rotated_offset_y(spinner.y, e.work_d0, 0, along);
    // The wanted point is still taken from the launcher's angle this frame; the switch to circling
    // takes effect from the next frame.
    if (spinner.state > enemy_live || !launcher || launcher->phase == 0) release(e, spinner, launcher);
    return true;
}

void circle_in(Enemy& e, double* want_x, double* want_y)
{
    set_flight_velocity(e);
    // The drift speed ramps toward the scaled top speed of 1.6 by steps of the scaled gain of 0.1.
    e.work_d4 = step_toward(e.work_d4, scaled_speed(1, top_speed), scaled_speed(1, speed_gain));
    e.target_x += e.vx;
    e.target_y += e.vy;
    // The orb goes round the moving centre at radius work_d0, its angle advancing by work_d3 each
    // frame.
    e.work_d2 = reduce_angle_double(e.work_d2 + e.work_d3);
    *want_x = rotated_offset_x(e.target_x, e.work_d0, 0, e.work_d2);
    *want_y = rotated_offset_y(e.target_y, e.work_d0, 0, e.work_d2);
}

void run_orb(Enemy& e)
{
    // The frame advances every 3 ticks; columns 0 to 3 play once, then 4 to 7 loop.
    if (e.state_timer % picture_step == 0) {
        ++e.frame;
        if (e.frame >= last_column) e.frame = loop_column;
    }
    // The radius grows whether held or free; past 56 the growth rate is stepped toward 0 by 0.14,
    // so from 1.4 it stops after ten steps.
    e.work_d0 += e.work_d1;
    if (e.work_d0 > full_radius) e.work_d1 = step_toward(e.work_d1, 0.0, radial_slowdown);
    double want_x = e.x, want_y = e.y;
    if (e.work_i0 == 0) {
        if (!hold(e, &want_x, &want_y)) return;
    } else {
        circle_in(e, &want_x, &want_y);
    }
    // The tile test uses the wanted point before moving, so the orb bursts instead of entering a
    // wall; the explosion comes on the next update.
    if (box_hits_solid_tile(e.box_half_width, want_x, want_y)) {
        e.state = enemy_dying;
        return;
    }
    fly_flyer_to(e, want_x, want_y, breaks_anything, nullptr, circle_mode_break);
    if (e.margin_x >= 0) {
        double sx = screen_coordinate(e.x, scroll_x, screen_shake.offset_x);
        // A released orb more than 144 units outside the 448-wide view is freed without any
        // explosion.
        if (sx < -e.margin_x || sx > view_width + e.margin_x) e.state = enemy_free;
    }
}

}  // namespace

void update_enemy_k23_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_orb(e); break;
    case enemy_live: run_orb(e); break;
    case enemy_dying:
        // Dying and freeing happen in the same update.
        explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
