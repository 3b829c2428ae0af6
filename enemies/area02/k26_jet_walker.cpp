// Kind 26 of area 2: a jet walker that stands on the ground, takes off when
// it grows restless, hovers near the robot with its gun up, then flies to a
// landing spot beyond the robot and drops. Its tank fills in the air; with
// a full tank it rises and flies at half speed.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int walker_hp = 220;
constexpr int map_placed_limit = 3;
// The extra state 6 puts the explosion one frame after dying.
constexpr short exploding = 6;
constexpr short on_ground = 0, rising = 1, chasing = 2, to_landing = 3, descending = 4;
// spawn_value is the tank. In flight it moves by 1 per frame toward 800, and on the ground it
// drains by 8, so a full tank empties in 100 frames.
constexpr int full_tank = 800;
constexpr int ground_burn = 8;         // fuel lost per frame on the ground
// The walker grows restless once counter reaches 256.
constexpr int restless = 256;
constexpr short straight_up = 768;
constexpr double rise_height = 16;
constexpr double rise_speed = 4.0, full_tank_rise_speed = 2.0;
constexpr double chase_cruise = 2.1, landing_cruise = 2.4;
// The chase point is held 72 away from the robot.
constexpr double chase_distance = 72;
constexpr double landing_offset = 128;
constexpr double heading_step = 4.8;
constexpr double edge_turn_step = 32;
constexpr double near_point = 32, near_speed = 0.8;
constexpr double over_landing = 8;
constexpr double descent_vy_cap = 0.7;
constexpr int descent_settle = 32;     // frames of descent before it may rise again
// A fly_flyer result of 1024 means the walker was crushed; other non-negative results are new
// headings.
constexpr int crushed = 1024;
constexpr short landing_pause_frames = 8;
// This is the part that is_gun_firing checks.
constexpr int gun_list = 2, gun_position = 0;

const AreaPartSpec walker_parts[] = {
    {1, 0, 0, 26, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 14, 0, 12, 256, 0, 0, -50},
    {2, 0, 0, 26, 0, -1, 0, 0, 0, 1},
    {2, 1, 1, 26, 0, 0, 0, 2, 0, 2},
};

bool is_gun_firing(const Enemy& e)
{
    EnemyPart* gun = listed_part(e, gun_list, gun_position);
    return gun && gun->phase > 0;
}

void spawn_walker(Enemy& e)
{
    // The walker is refused when too many are placed by the map, and it stops here for this frame
    // while update_enemy_appearance returns 1.
    if (refuse_over_map_count(e, map_placed_limit)) return;
    if (update_enemy_appearance(e, 1, 1, 1.0) == 1) return;
    e.rough_radius = 24;
    e.margin_x = 56;
    e.margin_y = 56;
    e.state = enemy_live;
    e.hp = walker_hp;
    e.hp_max = walker_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 17;
    e.hit_x[0] = 0;
    e.hit_y[0] = -3;
    e.box_half_width = 7;
    e.box_top = 5;
    e.box_bottom = 15;
    face_enemy_toward_player(e);
    // Facing is forced back to 0 after facing the player.
    e.facing = 0;
    e.facing_target = 0;
    for (const AreaPartSpec& s : walker_parts) add_area_part(e, s);
    e.spawn_value = 0;
    e.work_i0 = 0;
    e.liquid_damage = 1;
    // the tile under its map cell
    stand_or_start_flying(e, e.cell_column, e.cell_row + 1, chasing);
}

// Take-off points the walker straight up at speed 1.0 and sets the target y 16 above its current
// position.
void take_off(Enemy& e)
{
    e.phase = rising;
    e.heading = straight_up;
    e.work_d4 = 1.0;
    e.counter = 0;
    e.airborne = 1;
    e.target_y = e.y - rise_height;
}

void stand(Enemy& e, bool firing)
{
    e.vx = 0;
    move_ground_walker(e, 8, 0, 0.25, 0, 0);
    // The walker takes off if the ground is gone (airborne), while contact_cooldown is positive,
    // or when it is restless and not firing; otherwise the tank drains.
    if (e.airborne || e.contact_cooldown > 0 || (e.counter >= restless && !firing && !e.airborne))
        take_off(e);
    else
        e.spawn_value = step_toward(e.spawn_value, 0, ground_burn);
}

void rise(Enemy& e)
{
    // With a full tank the rise is at half speed. The speed is stepped by wanted/64, so 1.0
    // reaches 4.0 after 48 frames of 0.0625.
    double wanted = e.spawn_value >= full_tank ? full_tank_rise_speed : rise_speed;
    e.work_d4 = step_toward(e.work_d4, wanted, wanted / 64);
    if (e.y <= e.target_y) e.phase = chasing;
    set_flight_velocity(e);
    int result = fly_flyer(e, 0);
    // A crush kills the walker. Any other hit turns the rise into the chase with the new heading
    // and halves the speed.
    if (result == crushed) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        e.phase = chasing;
        e.heading = result;
        e.heading_copy = static_cast<short>(result);
        e.work_d4 *= 0.5;
    }
    // Keeping counter at 0 while rising makes restlessness count from the start of the chase.
    e.counter = 0;
}

void fly(Enemy& e, bool firing)
{
    // The phase is captured before fly_flyer can advance it.
    short started = e.phase;
    set_flight_velocity(e);
    double px, py, cruise;
    if (started == chasing) {
        px = e.x;
        py = e.y;
        clamp_chase_point(32, e.box_top, e.box_bottom, &px, &py, chase_distance, 0);
        cruise = chase_cruise;
    } else {
        // The landing flight aims at the landing column chosen when the chase ended.
        px = e.target_x;
        py = aim_point_y();
        cruise = landing_cruise;
    }
    // work_d2 records the cruise speed of the current flight.
    e.work_d2 = cruise;

    short aim = angle_to_point(e.x, e.y, px, py);
    e.heading = turn_toward_angle(aim, e.heading, heading_step);
    double wanted = turn_falloff_speed(aim, e.heading, cruise);
    // at the map's top or bottom, moving outward, the edge turn comes on top
    // of the ordinary one: up to 36.8 in the frame
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(aim, e.heading, edge_turn_step);
        wanted = 0;
    }
    double dx = px - e.x, dy = py - e.y;
    if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
    // Firing cuts the speed to an eighth and a full tank halves it. For example, 2.1 while firing
    // with a full tank gives 0.13125.
    if (firing) wanted *= 0.125;
    if (e.spawn_value >= full_tank) wanted *= 0.5;
    // The speed is stepped by cruise/32, which is 0.065625 per frame in the chase.
    e.work_d4 = step_toward(e.work_d4, wanted, cruise / 32);

    int result = fly_flyer(e, 0);
    if (result >= 0) {
        if (result == crushed) e.state = enemy_dying;
        // A hit moves the phase on by one: the chase turns into the landing flight, and the
        // landing flight into descending.
        ++e.phase;
        // kept on purpose: a crush turns the heading to 1024, which every
        // reader reduces before its lookup
        e.heading = result;
        e.heading_copy = static_cast<short>(result);
        e.work_d4 *= 0.5;
    }

    if (started == chasing) {
        // The chase ends when counter passes 255, the walker is not firing, and it is not set to
        // leave off screen.
        if (!e.leave_off_screen && e.counter > restless - 1 && !firing) e.phase = to_landing;
        // a wall that turned the chase into the landing flight needs its spot too
        if (e.phase == to_landing) e.target_x = find_landing_column(e, &e.target_y, 0, aim_point_x(), landing_offset);
    } else if (std::fabs(e.x - e.target_x) < over_landing) {
        e.work_i0 = 0;
        e.phase = descending;
    }
    // In flight the tank creeps by 1 per frame toward full.
    if (e.spawn_value < full_tank) ++e.spawn_value;
    else if (e.spawn_value > full_tank) --e.spawn_value;
}

void descend(Enemy& e)
{
    ++e.work_i0;
    // The fall speed is capped at 0.7.
    if (e.vy > descent_vy_cap) e.vy = descent_vy_cap;
    move_ground_walker(e, 16, 0, 0.25, 0, 0);
    // The walker rises again on reaching the landing y or the map's bottom limit, and only after
    // 32 descent frames.
    if ((e.y >= e.target_y || e.y >= map_height * 16.0 - e.rough_radius) && e.work_i0 > descent_settle)
        e.phase = rising;
    // While still airborne, the walker refills and, if it is rising again, sets up the same climb
    // as take_off.
    if (e.airborne) {
        if (e.spawn_value < full_tank) ++e.spawn_value;
        else if (e.spawn_value > full_tank) --e.spawn_value;
        if (e.phase == rising) {
            e.heading = straight_up;
            e.counter = 0;
            e.work_d4 = 1.0;
            e.target_y = e.y - rise_height;
        }
    } else {
        // On touching down, the walker returns to on_ground with zero speed and starts draining
        // the tank.
        e.counter = 0;
        e.heading = 0;
        e.phase = on_ground;
        e.work_d4 = 0;
        e.spawn_value = step_toward(e.spawn_value, 0, ground_burn);
    }
}

void run_walker(Enemy& e)
{
    e.frame = 0;
    if (update_enemy_appearance(e, 0, 1, 1.2) == 1) {
        // During the appearance, an airborne walker shows picture 2.
        if (e.airborne) e.frame = 2;
        return;
    }
    set_leave_by_map_count(e, map_placed_limit);
    bool firing = is_gun_firing(e);
    switch (e.phase) {
    case on_ground: stand(e, firing); break;
    case rising: rise(e); break;
    case chasing:
    case to_landing: fly(e, firing); break;
    case descending: descend(e); break;
    default: break;
    }
    // On the frame it lands, the walker gets a landing pause of 8 frames.
    if (!e.airborne && e.was_airborne) e.landing_pause = landing_pause_frames;
}

}  // namespace

void update_enemy_k26_area2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_walker(e); break;
    case enemy_live: run_walker(e); break;
    // Dying waits one frame as state 6 before exploding.
    case enemy_dying: e.state = exploding; break;
    case exploding:
        explode_medium(1, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}
