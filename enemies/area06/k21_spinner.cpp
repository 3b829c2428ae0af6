// Kind 21 of area 6: a spinner, a flyer whose four launchers turn about a
// spinning core and release orbs (kind 23); it stops while they fire.
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// The same count both refuses a new spinner at spawn and lets a live one leave.
constexpr int map_count_limit = 4;
constexpr int spinner_hp = 480;
constexpr double start_speed = 1.9;
constexpr int own_kind = 21;
constexpr int launcher_count = 4;
constexpr int core_position = 4;
constexpr int core_parameter = 8;
// Spin speed, unscaled by the balance setting and signed by work_i1.
constexpr double full_spin = 4.0;
constexpr double spin_step = 0.2;
constexpr double slow_after_bounce = 0.25;
// work_d4 moves toward the wanted speed by a 32nd of the cap each frame: a cap of 1.9 steps about
// 0.059.
constexpr double speed_steps = 32;      // of the speed cap per frame
constexpr short body_turn = 5;
// Base distances 112 and 64; each spinner adds its own offsets and cap in run_spinner.
constexpr ChaseStep chase = {4.8, 112, 64, 0, true, -256, true};
// beyond these screen bounds a leaving spinner is gone
constexpr double leave_left = -96, leave_right = 544, leave_top = -96, leave_bottom = 320;

// Each launcher's angle about the body and its offset from the body's centre.
struct LauncherPlace {
    short angle;
    short x, y;
};
// 16 px out at angle 256 i
constexpr LauncherPlace launchers[launcher_count] = {{0, 16, 0}, {256, 0, 16}, {512, -16, 0}, {768, 0, -16}};

void start_spinner(Enemy& e)
{
    // A refused or not yet appearing spinner returns without going live and tries again on a later
    // frame.
    if (refuse_over_map_count(e, map_count_limit)) return;
    if (update_enemy_appearance(e, 1, 1, 2.5) == 1) return;
    e.hp = spinner_hp;
    e.hp_max = spinner_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 23;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 23;
    e.box_half_width = 20;
    e.box_top = 20;
    e.box_bottom = 20;
    e.margin_x = -1;
    e.margin_y = -1;
    e.frame = 0;
    e.work_d4 = start_speed;
    e.airborne = 1;
    // Launchers go in as parts 0 to 3, and the core follows at list 2, position 4, with parameter
    // 8.
    for (int i = 0; i < launcher_count; ++i)
        attach_enemy_part(static_cast<short>(i), own_kind, launchers[i].angle, &e, nullptr, 0, launchers[i].x,
                          launchers[i].y);
    add_area_part(e, {2, core_position, core_position, own_kind, 0, 0, 0, 0, 0, core_parameter});
    face_enemy_toward_player(e);
    // The first facing only picks the heading, 512 or 0; facing is then reset to 0.
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    e.spawn_value = 0;
    // order matters: replays draw the spin, then x, then y
    e.work_i1 = sys_rand() % 2 != 0 ? -1 : 1;
    // A draw of 0 to 4 gives work_d0 of -24, -12, 0, 12 or 24 and work_d1 of half that.
    e.work_d0 = (sys_rand() % 5 - 2) * 12;
    e.work_d1 = (sys_rand() % 5 - 2) * 6;
    // The cap comes from the slot: slot 13 gives 3 - 2 = 1, so 1.9 + 0.5 = 2.4; caps range from
    // 0.9 to 2.9.
    e.work_d2 = (e.slot % 5 - 2) * 0.5 + start_speed;
    e.work_d3 = 0;
}

bool is_outside_leave_bounds(const Enemy& e)
{
    double x = e.x, y = e.y;
    if (e.depth != 1.0) {
        // Scales the offset from the view centre by the depth: at depth 2, a point 100 px right of
        // centre is tested at 50 px.
        x = (x - view_centre_x()) / e.depth + view_centre_x();
        y = (y - view_centre_y()) / e.depth + view_centre_y();
    }
    double sx = screen_coordinate(x, scroll_x, screen_shake.offset_x);
    double sy = screen_coordinate(y, scroll_y, screen_shake.offset_y);
    return sx < leave_left || sx > leave_right || sy < leave_top || sy > leave_bottom;
}

void run_spinner(Enemy& e)
{
    if (update_enemy_appearance(e, 0, 0, 2.0) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    if (EnemyPart* core = listed_part(e, 2, core_position)) {
        // the first launcher reverses work_i1 at each volley, and with it the spin
        core->work_d[1] = step_toward(core->work_d[1], unscale_by_balance(full_spin) * e.work_i1, spin_step);
        core->work_d[0] = reduce_angle_double(core->work_d[0] + core->work_d[1]);
        e.angle = static_cast<short>(truncated_angle(core->work_d[0]));
    }
    set_flight_velocity(e);
    double wanted;
    if (e.phase < 1) {
        ChaseStep step = chase;
        step.x_distance += e.work_d0;
        step.y_distance += e.work_d1;
        step.cap = e.work_d2;
        wanted = chase_step(e, step);
    } else {
        --e.phase;
        wanted = e.work_d2 * slow_after_bounce;
    }
    EnemyPart* first = listed_part(e, 2, 0);
    // While the first launcher is firing the wanted speed is 0, so the spinner slows to a stop.
    if (first && first->phase > 0) wanted = 0;
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / speed_steps);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    bounce_flyer(e, result, turned);
    // The body turns a further 5 on top of the core's angle.
    e.angle = static_cast<short>(reduce_angle(e.angle + body_turn));
    if (e.leave_off_screen == 1 && is_outside_leave_bounds(e)) {
        // A spinner freed here stays in the waiting state for one frame, and the waiting case then
        // frees it.
        remove_enemy_off_screen(e);
        // one frame more, so that its orbs see it leave
        if (e.state == enemy_free) e.state = enemy_waiting;
    }
}

}  // namespace

void update_enemy_k21_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_spinner(e); break;
    case enemy_live: run_spinner(e); break;
    case enemy_dying:
        // A dying spinner also spends one waiting frame before it is freed.
        explode_big_std2(e.x, e.y, 1);
        e.state = enemy_waiting;
        break;
    case enemy_waiting: e.state = enemy_free; break;
    default: break;
    }
}
