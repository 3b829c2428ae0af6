// The area-5 boss: a walker-shaped machine that hovers at the robot's
// height beside the map's centre on two hanging legs, now and then runs to
// the far end of the map on the robot's side and back, breaking blocks on
// its way. Its blade keeps the attack clock; only the body and the beam
// cannon take damage, and the body's death ends the stage.
#include <algorithm>
#include <cmath>

#include "bosses/area05/boss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"

namespace {

constexpr double rough_radius = 192;
constexpr int full_hp = 14400;
// The collision box reaches 72 px above and 72 px below the body and 16 px to each side; the three
// circles below are the hit circles.
constexpr short box_half = 16, box_top = 72, box_bottom = 72;
constexpr short pointer_radius = 64;
constexpr double run_speed = 6.4;
constexpr double side_of_centre = 48;
constexpr int arrival_frames = 32;

// Settings for hover_target, one row per axis. The speed rises to full at the edge of the near
// band: 1.2*16*0.0625 and 2.4*32*0.03125 both give the top speed again.
constexpr double hover_x_speed = 1.2, hover_x_near = 16, hover_x_share = 0.0625, hover_x_still = 1;
constexpr double hover_y_speed = 2.4, hover_y_near = 32, hover_y_share = 0.03125, hover_y_still = 1.2;
constexpr double slowest_hover = 0.1;
constexpr double above_robot = 39;
constexpr double busy_share = 0.75;
constexpr double sway_idle = 0.6, sway_cannon = 0.2, sway_step = 0.3, sway_stop = 0.8;
constexpr double sway_turn = 4, sway_x_share = 0.8;
constexpr double velocity_step = 0.8;
constexpr double lean_turn = 2.0, lean_run_turn = 4.0;
constexpr short lean_arc = 32;
// Hover only starts a run once e.counter has passed 128, the robot is more than 448 px away
// horizontally and no part is busy.
constexpr int run_after = 128;
constexpr double run_distance = 448;
constexpr short turn_step = 32;
// A run goes out to tile column 7, or to map_width - 7, and the goal x is that column times 16.
constexpr int run_column_inset = 7;

constexpr double run_near = 96, slowest_run = 0.4, run_accel = 0.2;
constexpr double run_back_speed = 3.2;
// Counted in e.counter from the end of the turn. The flames flash at 72, the run speeds up after
// 96, and the run back speeds up after 32.
constexpr int flame_flash_at = 72, run_wait = 96, run_back_wait = 32;
constexpr int run_tile_damage = 10000;
constexpr int flame_flash_kind = 38;
constexpr short flame_flash_param[3] = {896, 128, 0};
constexpr double flame_flash_scale[3] = {1.5, 1.5, 2.0};

constexpr short wreck_frame = 5;
constexpr double wreck_margin = rough_radius;
constexpr double wreck_spread = 16;

// Each part row gives its list, its slot, its kind, its first picture, its parent slot and its
// offset from the body.
struct PartRow {
    signed char list, index, kind, frame;
    signed char parent;   // index in the same list, -1 on the body
    short ox, oy;
};

// Order matters: recorded runs take their part slots in this order.
const PartRow part_rows[] = {
    {1, 0, 32, 0, -1, 0, 4},   {1, 1, 32, 1, 0, 0, 20},   {1, 2, 32, 2, 1, 0, 44},
    {1, 3, 33, 0, -1, 8, -39}, {1, 4, 32, 10, -1, 0, -42},
    {1, 5, 35, 9, -1, 8, -39}, {1, 6, 35, 10, -1, 8, -39}, {1, 7, 35, 8, -1, 8, -39}, {1, 8, 35, 0, -1, 8, -39},
    {2, 0, 32, 0, -1, 0, 4},   {2, 1, 32, 1, 0, 0, 20},   {2, 2, 32, 2, 1, 0, 44},
    {2, 3, 31, 0, -1, 38, -34}, {2, 4, 32, 4, -1, 8, -39},
    {2, 5, 35, 9, -1, 8, -39}, {2, 6, 35, 10, -1, 8, -39}, {2, 7, 35, 8, -1, 8, -39}, {2, 8, 35, 0, -1, 8, -39},
};

struct Circle {
    short radius, x, y;
};
const Circle body_circles[] = {{22, 9, -40}, {17, 1, -2}, {12, 0, -52}};

// The sway radius and the sway angle are kept in the body's spare doubles work_d0 and work_d1.
double& sway_radius(Enemy& e) { return e.work_d0; }
double& sway_angle(Enemy& e) { return e.work_d1; }

double map_centre_x() { return map_width * 16.0 * 0.5; }

// The hover point sits 48 px beside the map centre: to the right when facing is 0, to the left
// otherwise.
double hover_x(const Enemy& e) { return e.facing == 0 ? map_centre_x() + side_of_centre : map_centre_x() - side_of_centre; }

void make_parts(Enemy& e)
{
    for (const PartRow& r : part_rows) {
        // listed_part numbers list 1 as 0 and list 2 as 1, while add_listed_part takes r.list as
        // it is. A parent must be a row made earlier in the same list.
        EnemyPart* parent = r.parent < 0 ? nullptr : listed_part(e, r.list == 1 ? 0 : 1, r.parent);
        // a full pool frees the body; the rest goes on as the boss always has
        EnemyPart* p = add_listed_part(e, r.list, r.index, r.kind, r.ox, r.oy, 0, parent, r.frame);
        // Only parts in list 1 are set to brightness 192.
        if (p && r.list == 1) p->brightness = 192;
    }
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = full_hp;
    e.score_value = boss_score_value(full_hp);
    for (int i = 0; i < 3; ++i) {
        e.hit_radius[static_cast<size_t>(i)] = body_circles[i].radius;
        e.hit_x[i] = body_circles[i].x;
        e.hit_y[i] = body_circles[i].y;
    }
    e.box_half_width = box_half;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    // The facing must be set before hover_x at the end of this function, because hover_x reads it.
    face_enemy_toward_player(e);
    make_parts(e);
    e.draw_variant = 1;
    e.airborne = 1;
    // counted even when a full part pool has freed it, so the stage still clears
    boss_appear(e, 1, boss_hold, nullptr, pointer_radius);
    // work_d4 holds the flight speed. stop_for_run zeroes it and the run phases ramp it up again.
    e.work_d4 = run_speed;
    e.counter = 0;
    e.spawn_value = 0;
    e.work_i0 = 0;
    e.heading = 512;
    // Phase -1 is the arrival: live waits 32 counter frames before it starts hovering.
    e.phase = -1;
    e.homing_circle = 0;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
    // The body starts at the hover point for its facing. The anchor keeps that spot and the spawn
    // y.
    e.x = hover_x(e);
    e.anchor_x = e.x;
    e.anchor_y = e.y;
}

// 1.2 (or 2.4) far away, slowing within the near band, 0 once still.
double hover_target(double from, double to, double top, double near, double share, double still)
{
    double d = std::fabs(from - to);
    double v = top;
    // The sign is set after the slow-down, and the still band zeroes the result last. Example:
    // from 100 to 110 on x gives max(0.1, 10*1.2*0.0625) = 0.75.
    if (d < near) v = std::max(slowest_hover, d * top * share);
    if (from > to) v = -v;
    if (d < still) v = 0;
    return v;
}

void sway_and_move(Enemy& e)
{
    // The sway angle advances 4 each frame. The body is moved by its velocity and then shifted
    // onto an ellipse whose x radius is 0.8 of its y radius.
    sway_angle(e) = reduce_angle_double(sway_angle(e) + sway_turn);
    e.x = rotated_offset_x(e.x + e.vx, sway_x_share * sway_radius(e), 0, sway_angle(e));
    e.y = rotated_offset_y(e.y + e.vy, sway_radius(e), 0, sway_angle(e));
}

void hover(Enemy& e)
{
    bool busy = a5_any_part_busy(e);
    // While any part is busy, the second argument is 0 instead of 1.
    turn_facing_toward_player(e, busy ? 0 : 1, 0, 1);
    double a = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    // The lean toward the robot is clamped to a 32-wide arc on the side the body faces. It then
    // turns toward that lean by at most 2 a frame.
    if (e.facing <= 127) a = reduce_angle_double(clamp_angle_to_arc(512 - lean_arc, 512, 0, a) + 512);
    else a = clamp_angle_to_arc(0, lean_arc, 0, a);
    e.angle = static_cast<short>(turn_toward_angle(a, e.angle, lean_turn));

    double tx = hover_target(e.x, hover_x(e), hover_x_speed, hover_x_near, hover_x_share, hover_x_still);
    double ty = player_target_y() + above_robot;
    // A still band of 0 is passed here, so this call never zeroes the speed. The 1.2 check below
    // does that.
    double vt = hover_target(e.y, ty, hover_y_speed, hover_y_near, hover_y_share, 0);
    double sway_target = sway_idle;
    // While the cannon is busy, vertical tracking stops and the sway shrinks toward 0.2. Any other
    // busy part only cuts the vertical speed to 0.75 of its value.
    if (a5_is_busy(a5_cannon(e))) {
        vt = 0;
        sway_target = sway_cannon;
    } else if (busy) {
        vt *= busy_share;
    }
    if (std::fabs(e.y - ty) < hover_y_still) vt = 0;
    sway_radius(e) = step_toward(sway_radius(e), sway_target, sway_step);
    // The velocity moves toward the targets by at most 0.8 a frame, which smooths turns in
    // direction.
    e.vx = step_toward(e.vx, tx, velocity_step);
    e.vy = step_toward(e.vy, vt, velocity_step);
    sway_and_move(e);
    if (e.counter > run_after && std::fabs(player_target_x() - e.x) > run_distance && !busy) {
        e.counter = 0;
        e.phase = a5_stop;
    }
}

void stop_for_run(Enemy& e)
{
    // The body brakes until the sway radius and both velocity components have stepped down to
    // exactly zero. Only then does it choose a direction.
    sway_radius(e) = step_toward(sway_radius(e), 0.0, sway_stop);
    e.vx = step_toward(e.vx, 0.0, velocity_step);
    e.vy = step_toward(e.vy, 0.0, velocity_step);
    sway_and_move(e);
    if (e.vx != 0 || e.vy != 0 || sway_radius(e) != 0) return;
    e.counter = 0;
    e.work_d4 = 0;
    // Phase 2 runs left with heading 512 and phase 3 runs right with heading 0, toward the robot's
    // side.
    bool to_left = player_target_x() < e.x;
    e.phase = to_left ? 2 : 3;
    e.heading = to_left ? 512 : 0;
}

void turn_for_run(Enemy& e)
{
    // The facing turns 32 per frame toward 0 or 255. From 255 to 0 takes 8 frames, and picture 1
    // shows while the turn is in progress.
    e.facing_target = e.phase == 2 ? 0 : 255;
    e.facing = step_toward<short>(e.facing, e.facing_target, turn_step);
    e.frame = e.facing != 0 && e.facing != 255 ? 1 : 0;
    if (e.facing != e.facing_target) return;
    e.counter = 0;
    // boss_script_state holds the goal column for run_out.
    boss_script_state = static_cast<short>(e.phase == 2 ? run_column_inset : map_width - run_column_inset);
    e.phase = a5_run_out;
}

// Top speed far from the goal, slowing within 96 px of it.
double run_top(double x, double goal, double top)
{
    double d = std::fabs(x - goal);
    return d < run_near ? std::max(slowest_run, d * top / run_near) : top;
}

// Moves along the heading, breaking tiles; true once x has passed the goal.
bool run_move(Enemy& e, double goal)
{
    double from = e.x;
    set_flight_velocity(e);
    fly_flyer(e, run_tile_damage, nullptr, circle_mode_break);
    // The result is true only when this frame's move crosses or reaches the goal from one side. A
    // body that starts exactly on the goal never reports arrival.
    return (from < goal && e.x >= goal) || (from > goal && e.x <= goal);
}

void flash_flames(const Enemy& e)
{
    const EnemyPart* booster = a5_booster(e);
    if (!booster) return;
    for (int i = 0; i < 3; ++i)
        spawn_effect(flame_flash_kind, flame_flash_param[i], booster->x, booster->y, 0, 0, 2, flame_flash_scale[i]);
}

void run_out(Enemy& e)
{
    double goal = boss_script_state * 16.0;
    double top = run_top(e.x, goal, run_speed);
    if (e.counter == flame_flash_at) flash_flames(e);
    if (e.phase == a5_run_start) e.phase = a5_run_start + 1;
    if (e.counter > run_wait) {
        if (e.phase == a5_run_out) e.phase = a5_run_start;
        e.work_d4 = step_toward(e.work_d4, top, run_accel);
    }
    if (run_move(e, goal)) {
        // The body snaps onto the goal and stops. Its heading is turned by 512 for the run back.
        e.x = goal;
        e.phase = a5_run_back;
        e.work_d4 = 0;
        e.counter = 0;
        // it runs back without turning round
        e.heading = reduce_angle_double(e.heading + 512);
    }
    // The body only leans into the run while its speed is above zero.
    if (e.work_d4 > 0) e.angle = static_cast<short>(turn_toward_angle(e.facing <= 127 ? 960 : 64, e.angle, lean_run_turn));
}

void run_back(Enemy& e)
{
    double centre = map_centre_x();
    double top = run_top(e.x, centre, run_back_speed);
    if (e.counter > run_back_wait) e.work_d4 = step_toward(e.work_d4, top, run_accel);
    // The run back ends exactly on the map centre in phase 0. Hovering then drifts the body out to
    // the 48 px hover point.
    if (run_move(e, centre)) {
        e.x = centre;
        e.phase = 0;
        e.work_d4 = 0;
        e.counter = 0;
    }
    e.angle = static_cast<short>(turn_toward_angle(e.facing <= 127 ? 32 : 992, e.angle, lean_turn));
}

void live(Enemy& e)
{
    if (e.phase == -1) {
        if (e.counter >= arrival_frames) {
            e.counter = 0;
            e.phase = 0;
        }
    } else if (e.phase == 0) {
        hover(e);
    } else if (e.phase == a5_stop) {
        stop_for_run(e);
    } else if (e.phase == 2 || e.phase == 3) {
        turn_for_run(e);
    } else if (e.phase >= a5_run_out && e.phase < a5_run_back) {
        run_out(e);
    } else if (e.phase == a5_run_back) {
        run_back(e);
    }
    // Once the cannon has broken off, picture 1 is shown as picture 3.
    if (a5_cannon_broken_off(e) && e.frame == 1) e.frame = 3;
}

// The huge blasts of this boss go off in front of the body.
void blast_huge_in_front(short, double x, double y) { explode_huge(1, x, y); }

void blast_big_plain(short layer, double x, double y) { explode_big(layer, x, y, 0, 0); }

}  // namespace

void update_boss_k32_area5(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying: begin_boss_wreck(e, 0, true, blast_huge_in_front); break;
    case boss_wreck_state:
        e.frame = wreck_frame;
        // The wreck keeps falling until the helper reports it finished, and then the last blast
        // follows.
        if (fall_boss_wreck(e, wreck_margin, wreck_spread, blast_big_plain)) e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state:
        e.frame = wreck_frame;
        finish_boss_wreck(e, true, false);
        break;
    default: break;
    }
    // The gauge is registered at index 0 every frame, whatever the state.
    register_boss_gauge(e, 0);
}
