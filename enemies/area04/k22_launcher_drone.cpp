// Kind 22 of area 4: a launcher fixed to a wall, floor or ceiling that opens
// its hatch while the robot is in front of it and releases one drone per
// opening; it falls when the tiles it stands on are broken. The drone leaves
// the hatch, closes in on the robot, stops to drop its bombs and then dashes
// along its last heading until it hits something.
#include <cmath>
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "enemies/shared/torn_off_fall.h"
#include "enemies/shared/wall_mount.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr short first_drone_frame = 8;
constexpr short drone_spawn_flags = 9;
constexpr int drone_id = 86;

// launcher
constexpr int launcher_hp = 560;
constexpr WallSeat seat = {8, 0};
constexpr double check_offset = 24;
// The point (work_d0, work_d1 from the launcher) that must be in view for a
// turn to open the hatch, by the side it is seated on: below, above, left,
// right; an unseated launcher keeps (24, 24).
constexpr double check_points[4][2] = {
    {0, check_offset}, {0, -check_offset}, {-check_offset, 0}, {check_offset, 0}};
constexpr int interval_base = 48;
constexpr short interval_index = 2;
constexpr double reach = 336;
constexpr int front_arc = 320;
constexpr double opening_view_margin = 256;
constexpr short open_frame = 6;
constexpr int hatch_beat = 4;
constexpr int release_step = 5;       // frames per difficulty short of 12
constexpr short fallen_frame = 7;

// drone
constexpr int drone_hp = 32;
constexpr double drone_start_speed = 1.6;
constexpr double leave_distance = 32;
constexpr double dash_speed = 3.2;
constexpr double speed_step = 0.4;
constexpr short spin_step = 16;
constexpr ChaseStep closing_in = {8, 64, 64, 0, false, 0};
constexpr short leaving = 0, closing = 1, bombing = 2;

void burst_launcher(double x, double y) { explode_big(1, x, y, 1, 1); }
constexpr TornOffFall launcher_fall = {1, 16, burst_launcher};

EnemyPart* bomb_hatch(const Enemy& e) { return listed_part(e, 2, 0); }

void mount_launcher(Enemy& e)
{
    int side = mount_on_wall(e, seat);
    if (side == no_wall) return;
    e.work_d0 = check_points[side][0];
    e.work_d1 = check_points[side][1];
}

void start_launcher(Enemy& e)
{
    e.hp = launcher_hp;
    e.hp_max = launcher_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    const short radius[3] = {10, 10, 8}, cx[3] = {1, 1, -8}, cy[3] = {-11, 11, 0};
    for (int i = 0; i < 3; ++i) {
        e.hit_radius[static_cast<size_t>(i)] = radius[i];
        e.hit_x[i] = cx[i];
        e.hit_y[i] = cy[i];
    }
    e.box_half_width = 16;
    e.box_top = 16;
    e.box_bottom = 16;
    e.rough_radius = 24;
    e.work_d0 = check_offset;
    e.work_d1 = check_offset;
    mount_launcher(e);
    e.margin_x = -1;
    e.margin_y = -1;
    e.spawn_value = scaled_interval(interval_base, interval_index);
}

bool is_robot_in_front(const Enemy& e)
{
    double tx = aim_point_x(), ty = aim_point_y();
    double dx = tx - e.x, dy = ty - e.y;
    if (std::sqrt(dx * dx + dy * dy) > reach) return false;
    short to_robot = angle_to_point(e.x, e.y, tx, ty);
    return std::abs(angle_difference(e.angle, to_robot)) <= front_arc;
}

void run_launcher(Enemy& e)
{
    // the three tiles across its cell hold it
    if (!is_wall_mount_held(e, -1, 1)) {
        e.state = torn_off_state;
        if (e.score_value >= 0) add_score(e.score_value);
    }
    bool runs = player.destroyed_timer == 0 && e.appear_phase == 0 && !is_outside_view(e.x, e.y, 0, 1.0) &&
                is_robot_in_front(e);
    if (run_fire_clock(e.counter, e.spawn_value, !runs)) {
        // a turn whose hatch would open out of view is lost
        if (!is_outside_view(e.x + e.work_d0, e.y + e.work_d1, opening_view_margin, 1.0)) {
            e.phase = 1;
            e.work_i0 = 0;
        }
        e.spawn_value = scaled_interval(interval_base, interval_index);
    }
    if (e.phase > 0) {
        ++e.phase;
        e.counter = 0;
        if (e.frame < open_frame) {
            if (e.phase % hatch_beat == 0) ++e.frame;
        } else if (++e.work_i0 >= (12 - difficulty) * release_step) {
            spawn_enemy(drone_id, e.angle, e.x, e.y, -1, -1, drone_spawn_flags, 0, 0, 0, 0);
            e.work_i0 = 0;
            ++e.work_i1;
        }
        if (e.work_i1 >= 1) {
            e.phase = 0;
            e.work_i0 = 0;
            e.work_i1 = 0;
        }
    } else if (e.frame > 0 && ++e.work_i0 % hatch_beat == 0) {
        --e.frame;
    }
}

void start_drone(Enemy& e)
{
    e.hp = drone_hp;
    e.hp_max = drone_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 14;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.heading = e.angle;
    e.angle = 0;
    e.rough_radius = 16;
    e.margin_x = 48;
    e.margin_y = 48;
    e.box_half_width = 5;
    e.box_top = 5;
    e.box_bottom = 5;
    e.work_d4 = drone_start_speed;
    e.frame = first_drone_frame;
    e.airborne = 1;
    e.spawn_value = 0;
    e.work_d0 = 0;
    e.contact_damage = -damage_of_class(3);
    e.spawn_flag = 1;
    e.awake = 1;
    e.leave_off_screen = 1;
    add_area_part(e, {2, 0, 0, static_cast<signed char>(e.kind), 0, 0, 0, 0, 0, 0});
}

void run_drone(Enemy& e)
{
    set_flight_velocity(e);
    double wanted = drone_start_speed;
    if (e.phase == leaving) {
        e.work_d0 += e.work_d4;
        if (e.work_d0 >= leave_distance) {
            e.phase = closing;
            e.spawn_value = 0;
            // order matters: replays draw the limit, then x, then y
            e.work_i0 = sys_rand() % 21 + 10;
            e.work_d0 = (sys_rand() % 5 - 2) * 16;
            e.work_d1 = (sys_rand() % 5 - 2) * 8;
            e.work_d2 = (e.slot % 5 - 2) * 0.5 + 2.0;
            e.work_d3 = 0;
        }
    }
    // the steps follow one another: the frame that ends the leaving already
    // closes in, and the frame that stops the drone already waits for its bombs
    if (e.phase == closing) {
        ++e.spawn_value;
        ChaseStep step = closing_in;
        step.x_distance += e.work_d0;
        step.y_distance += e.work_d1;
        step.cap = e.work_d2;
        wanted = chase_step(e, step);
        if (e.spawn_value > e.work_i0) wanted = 0;
        if (e.work_d4 == 0) {
            e.phase = bombing;
            e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
            if (EnemyPart* hatch = bomb_hatch(e)) hatch->phase = 1;
        }
    }
    if (e.phase == bombing) {
        EnemyPart* hatch = bomb_hatch(e);
        wanted = hatch && hatch->phase != 0 ? 0 : dash_speed;
    }
    e.work_d4 = step_toward(e.work_d4, wanted, speed_step);
    short turned = 0;
    if (fly_flyer(e, std::abs(e.contact_damage), &turned) >= 0) e.state = enemy_dying;
    e.angle = static_cast<short>(reduce_angle(e.angle + spin_step));
}

}  // namespace

void update_enemy_k22_area4(Enemy& e)
{
    if (e.state == enemy_spawned && e.frame == 1) e.frame = first_drone_frame;
    bool drone = e.frame >= first_drone_frame;
    switch (e.state) {
    case enemy_spawned:
        if (drone) start_drone(e);
        else start_launcher(e);
        break;
    case enemy_live:
        if (drone) run_drone(e);
        else run_launcher(e);
        break;
    case enemy_dying:
        if (drone) {
            explode_medium(1, e.x, e.y, 1, 1);
            e.work_i0 = 0;
        } else {
            explode_big(1, e.x, e.y, 1, 1);
        }
        e.state = enemy_free;
        break;
    case torn_off_falling_state: fall_torn_off(e, launcher_fall); break;
    case torn_off_state: start_torn_off_fall(e, launcher_fall, fallen_frame); break;
    default: break;
    }
}
