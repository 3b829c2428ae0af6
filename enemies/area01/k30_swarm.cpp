// Kind 30 of every area: a swarm generator placed by the map and its
// drones. The generator wakes when the robot comes near and releases a
// drone every few frames; each drone flies out, hovers near the robot for a
// while, then dives at it and bursts on the first thing it touches.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "platform/kit_sys.h"

namespace {

constexpr short generator_role = 0;
// Only the horizontal distance to the robot body is tested.
constexpr double wake_distance = 200;
constexpr double drop_offset = 40;
constexpr int drone_id = 94;            // kind 30 in the band of slots 160-479
// Every second drone, those with an odd work_i1, is released 400 to the left of the generator.
constexpr double second_drone_lead = 400;
// Drone phases are kept in e.phase and dispatched in run_drone.
constexpr short launching = 0, hovering = 1, diving = 2;
constexpr double launch_speed = 3.2;
constexpr double heading_step = 8;
constexpr double edge_turn_step = 32;
constexpr double near_point = 32;
constexpr double near_speed = 0.8;
constexpr double dive_speed = 2.4;
constexpr double speed_step = 0.2;
constexpr int burst_class = 3;

bool is_area2() { return area_of_stage(-1) == 2; }

// The generator sits 40 above or below its cell and gets angle 256 or 768. That angle is handed to
// each drone through spawn_enemy, and start_drone turns it into the drone's first heading.
void start_generator(Enemy& e)
{
    e.rough_radius = 0;
    e.state = enemy_live;
    e.margin_x = 25;
    e.margin_y = 224;
    e.collision_class = 0;
    if (e.cell_row < 2) {
        e.y -= drop_offset;
        e.angle = 256;
    } else {
        e.y += drop_offset;
        e.angle = 768;
    }
}

void run_generator(Enemy& e)
{
    // Phase 0 is asleep. The generator wakes only when the player is not destroyed, it is not
    // still appearing, and the robot is within 200 horizontally.
    if (e.phase == 0) {
        deactivate_enemy_off_screen(e);
        if (player.destroyed_timer == 0 && e.appear_phase == 0 && std::fabs(robot_body_x() - e.x) < wake_distance) {
            e.counter = 0;
            e.work_i0 = 0;
            e.work_i1 = 0;
            e.phase = 1;
        }
    }
    if (e.phase <= 0) return;
    ++e.work_i0;
    ++e.phase;
    e.counter = 0;
    // In area 2 a drone is released on every 3rd frame, up to 30 drones; elsewhere on every 4th
    // frame, up to 20. So outside area 2 the swarm lasts 80 frames before the generator dies.
    if (e.work_i0 == (is_area2() ? 3 : 4)) {
        e.work_i0 = 0;
        // order matters: the draw comes before the spawn
        double x = e.x + (sys_rand() % 3 - 1) * 16;
        if (e.work_i1 % 2 == 1) x -= second_drone_lead;
        spawn_enemy(drone_id, e.angle, x, e.y, -1, -1, 1, 0, 0, 0, 0);
        ++e.work_i1;
    }
    if (e.work_i1 >= (is_area2() ? 30 : 20)) {
        e.phase = 0;
        // A generator that goes to dying is freed by the dispatcher without any explosion.
        e.state = enemy_dying;
    }
}

void start_drone(Enemy& e)
{
    short spawn_angle = e.angle;
    // With one hp, any hit destroys the drone.
    e.hp = 1;
    e.hp_max = 1;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 6;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 32;
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.margin_x = -1;
    e.margin_y = -1;
    // work_d4 is the current speed; run_drone steps it toward the wanted speed by 0.2 per frame.
    e.work_d4 = launch_speed;
    e.frame = 1;
    e.airborne = 1;
    e.angle = 0;
    e.spawn_value = 0;
    e.heading = spawn_angle;
    e.work_d0 = 0;
    // Facing is 255 when the aim point lies to the right of the drone, and 0 otherwise.
    e.facing = aim_point_x() > e.x ? 255 : 0;
    // The stored value is negative; run_drone passes its magnitude to fly_flyer.
    e.contact_damage = -damage_of_class(burst_class);
    e.spawn_flag = 0;
    e.awake = 1;
    e.leave_off_screen = 0;
    if (is_area2()) e.liquid_damage = 1;
}

double launch(Enemy& e)
{
    e.work_d0 += e.work_d4;
    // work_d0 sums the distance flown. The launch ends at ((slot % 10) + 2) * 16. For example,
    // slot 37 gives 144, which takes 45 frames at 3.2.
    if (e.work_d0 >= ((e.slot % 10) + 2) * 16) {
        e.spawn_value = 0;
        e.phase = hovering;
        e.work_i0 = scaled_interval(81, 2) + 80;
        // order matters: replays draw the x offset first
        e.work_d0 = (sys_rand() % 5 - 2) * 16;
        e.work_d1 = (sys_rand() % 5 - 2) * 8;
        // The hover cruise is 2.0 plus or minus up to 1.0 in steps of 0.5, chosen by slot. Slot 37
        // gives 2.0 and slot 39 gives 3.0.
        e.work_d2 = ((e.slot % 5) - 2) * 0.5 + 2.0;
        e.work_d3 = 0;
    }
    return launch_speed;
}

double hover(Enemy& e)
{
    // spawn_value counts the hover frames; once it passes work_i0, the wanted speed becomes 0.
    ++e.spawn_value;
    double px = e.x, py = e.y;
    clamp_chase_point(32, e.box_top, e.box_bottom, &px, &py, e.work_d0 + 64, e.work_d1 + 64);
    short aim = angle_to_point(e.x, e.y, px, py);
    double wanted;
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(aim, e.heading, edge_turn_step);
        wanted = 0;
    } else {
        e.heading = turn_toward_angle(aim, e.heading, heading_step);
        wanted = turn_falloff_speed(aim, e.heading, e.work_d2);
    }
    double dx = px - e.x, dy = py - e.y;
    // The order sets the priority: the near-point crawl overrides the edge stop, and the hover
    // timeout overrides both.
    if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
    if (e.spawn_value > e.work_i0) wanted = 0;
    // The dive starts once the speed has decayed to exactly 0. Its heading is set only here, at
    // the aim point, and is kept for the rest of the dive. The widened margins and
    // leave_off_screen let the drone fly out of view.
    if (e.work_d4 == 0) {
        e.phase = diving;
        e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
        e.spawn_flag = 1;
        e.awake = 1;
        e.leave_off_screen = 1;
        e.margin_x = e.rough_radius + 32;
        e.margin_y = e.rough_radius + 32;
    }
    return wanted;
}

void run_drone(Enemy& e)
{
    e.frame = 1;
    turn_facing_toward_player(e, 0, e.phase == diving ? 1 : 0, 0);
    set_flight_velocity(e);
    double wanted;
    switch (e.phase) {
    case launching: wanted = launch(e); break;
    case hovering: wanted = hover(e); break;
    default: wanted = scaled_speed(0, dive_speed); break;
    }
    e.work_d4 = step_toward(e.work_d4, wanted, speed_step);
    // A non-negative result from fly_flyer means the drone touched something, so it bursts.
    if (fly_flyer(e, std::abs(e.contact_damage)) >= 0) e.state = enemy_dying;
}

}  // namespace

void update_enemy_k30(Enemy& e)
{
    // the spawn flags still stand in the frame at the first update; a drone
    // shows picture 1 from then on, a generator keeps 0
    bool drone = e.frame != generator_role;
    switch (e.state) {
    case enemy_spawned:
        if (drone) start_drone(e);
        else start_generator(e);
        break;
    case enemy_live:
        if (drone) run_drone(e);
        else run_generator(e);
        break;
    case enemy_dying:
        // Only a drone explodes; a generator is freed silently.
        if (drone) {
            explode_small(1, e.x, e.y);
            e.work_i0 = 0;
        }
        e.state = enemy_free;
        break;
    default: break;
    }
}
