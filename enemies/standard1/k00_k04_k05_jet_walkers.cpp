// Kinds 0, 4 and 5 of the first set: legged robots that patrol the ground
// near the robot and take off on leg jets to land somewhere else.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard1/ground_target.h"
#include "enemies/standard1/walker_body.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short exploding = 6;     // one frame between dying and the explosion
constexpr int jet_part_kind = 14;
// Written to each jet's work_i[1] on frames that end in flight; every live frame first writes 0.
constexpr int jet_burning = 100;
// spawn_value counts airborne frames up to this; at it, the rise uses full_rise_speed and the
// flight speed is halved.
constexpr int full_fuel = 800;
constexpr int restless = 256;      // activity counter at which it slows and takes off
// Facings that count as settled; the restless take-off and the start of a landing wait for one.
constexpr short settled_left = 0, settled_right = 255;
constexpr short straight_up = 768;
constexpr double target_distance = 160;
// take_off sets target_y this far above, and the rise ends once y reaches it.
constexpr double rise_height = 16;
// fly_flyer's result for a crush; any other result from 0 up is a new heading off a wall.
constexpr int crushed = 1024;
constexpr double heading_step = 4.8;
constexpr double edge_turn_step = 32;
constexpr double near_point = 32;
constexpr double near_speed = 0.8;
constexpr double descent_vy_cap = 0.7;
constexpr int descent_settle = 32;
constexpr short landing_pause_frames = 8;

// One part row: list and index place it, kind -1 takes the walker's own kind, and parent names a
// hip made earlier in the table.
struct PartSpec {
    signed char list, index;
    signed char kind;       // -1: the walker's own kind
    signed char ox, oy;
    short angle;
    signed char parent;     // list-2 index of the hip it rides on, -1 none
    signed char parameter;
};

struct JetWalker {
    int kind;
    int limit;              // map-placed ones alive at once
    double appear_factor_spawned, appear_factor_live;
    WalkerBody body;             // it stands on the ground below only once its parts are made
    double walk_speed, slow_speed;
    double rise_speed, full_rise_speed;
    double cap_chase, cap_landing;
    int part_count;
    PartSpec parts[14];
    int jet_count;
    signed char jets[3];         // list-2 indexes of the jet pieces
    signed char second_gun;      // list-2 index, -1 none
    void (*explode)(double x, double y);
};

void explode_kind_0(double x, double y) { explode_medium(1, x, y, 1, 1); }
void explode_kind_4(double x, double y) { explode_big(1, x, y, 1, 1); }
void explode_kind_5(double x, double y) { explode_large(1, x, y); }

// Rows for kinds 0, 4 and 5 in that order; kind 5 has three hips and three jets, the others two.
const JetWalker walkers[3] = {
    {0, 4, 0.7, 0.6, {16, 48, 60, {{8, 0, 0}}, 7, 3, 11, false}, 2.0, 0.5, 4.8, 2.4, 2.4, 2.8, 7,
     {{1, 0, -1, 0, -3, 0, -1, 2},
      {2, 0, -1, -6, 8, 0, -1, 4},
      {2, 1, -1, 6, 8, 0, -1, 4},
      {2, 2, jet_part_kind, 0, 4, 256, 0, 20},
      {2, 3, jet_part_kind, 0, 4, 256, 1, 20},
      {2, 4, -1, 0, 0, 0, 0, 0},
      {2, 5, -1, 0, 0, 0, 1, 1}},
     2, {2, 3, -1}, -1, explode_kind_0},
    {4, 3, 1.0, 1.0, {24, 56, 180, {{11, -4, 2}, {11, 4, 2}}, 11, 5, 15, false}, 1.9, 0.475, 4.0, 2.0, 2.1, 2.4, 8,
     {{1, 0, -1, -4, -3, 0, -1, 2},
      {2, 0, -1, -9, 11, 0, -1, 4},
      {2, 1, -1, 9, 11, 0, -1, 4},
      {2, 2, jet_part_kind, 0, 4, 256, 0, 25},
      {2, 3, jet_part_kind, 0, 4, 256, 1, 25},
      {2, 4, -1, 0, 0, 0, 0, 0},
      {2, 5, -1, 0, 0, 0, 1, 1},
      {2, 6, -1, 6, 1, 0, -1, 3}},
     2, {2, 3, -1}, 6, explode_kind_4},
    {5, 2, 1.5, 1.2, {32, 64, 300, {{17, -7, 3}, {17, 7, 3}}, 15, 7, 23, false}, 1.8, 0.45, 4.0, 2.0, 1.8, 2.1, 11,
     {{1, 0, -1, -7, -6, 0, -1, 2},
      {2, 0, -1, -16, 17, 0, -1, 4},
      {2, 1, -1, 0, 17, 0, -1, 4},
      {2, 2, -1, 16, 17, 0, -1, 4},
      {2, 3, jet_part_kind, 0, 4, 256, 0, 30},
      {2, 4, jet_part_kind, 0, 4, 256, 1, 30},
      {2, 5, jet_part_kind, 0, 4, 256, 2, 30},
      {2, 6, -1, 0, 0, 0, 0, 0},
      {2, 7, -1, 0, 0, 0, 1, 0},
      {2, 8, -1, 0, 0, 0, 2, 0},
      {2, 9, -1, 9, 0, 0, -1, 3}},
     3, {3, 4, 5}, 9, explode_kind_5},
};

constexpr int kind_0_gun_brightness = 192;

bool is_firing(const Enemy& e, const JetWalker& w)
{
    // Firing while the first gun's phase is not 0, or that of the second gun when the kind has
    // one; kind 0 has none.
    EnemyPart* gun = listed_part(e, 0, 0);
    if (gun && gun->phase != 0) return true;
    if (w.second_gun < 0) return false;
    EnemyPart* second = listed_part(e, 1, w.second_gun);
    return second && second->phase != 0;
}

void make_parts(Enemy& e, const JetWalker& w)
{
    for (int i = 0; i < w.part_count; ++i) {
        const PartSpec& s = w.parts[i];
        // Each table lists the hips before the jets and pieces riding on them, so the parent is
        // found when its child is added.
        EnemyPart* parent = s.parent >= 0 ? listed_part(e, 1, s.parent) : nullptr;
        int kind = s.kind < 0 ? w.kind : s.kind;
        EnemyPart* p = add_listed_part(e, s.list, s.index, kind, s.ox, s.oy, s.angle, parent, s.parameter);
        if (p && w.kind == 0 && s.list == 1 && s.index == 0) p->brightness = kind_0_gun_brightness;
    }
}

void spawn_walker(Enemy& e, const JetWalker& w)
{
    start_walker_body(e, w.body);
    make_parts(e, w);
    e.spawn_value = 0;
    e.work_i0 = 0;
    // the tile under its point, wherever it was made
    stand_or_start_flying(e, tile_index_of(e.x), tile_index_of(e.y) + 1, 2);
}

// Used from walking and from descent: straight up at 1.0 with the activity counter cleared.
void take_off(Enemy& e)
{
    e.phase = 1;
    e.heading = straight_up;
    e.work_d4 = 1.0;
    e.counter = 0;
    e.airborne = 1;
    e.target_y = e.y - rise_height;
}

void walk(Enemy& e, const JetWalker& w, bool firing)
{
    aim_at_ground_target(e, target_distance);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    // Firing or restless walkers use slow_speed: 0.5 for kind 0 against 2.0.
    double speed = firing || e.counter >= restless ? w.slow_speed : w.walk_speed;
    move_ground_walker(e, 8, speed, 0.25, 0, 0);
    // It takes off when it walks off the ground, or when restless, settled, not firing and
    // stopped.
    if (e.airborne || (e.counter >= restless && is_facing_settled(e.facing) && !firing && !e.airborne && e.vx == 0))
        take_off(e);
}

void rise(Enemy& e, const JetWalker& w)
{
    if (e.appear_phase == 0) {
        // With appear_phase 0, facing moves 32 a frame toward facing_target and frame 2 shows
        // while it turns.
        e.facing = step_toward<short>(e.facing, e.facing_target, 32);
        e.frame = is_facing_settled(e.facing) ? 0 : 2;
    }
    if (e.y <= e.target_y) e.phase = 2;
    double rise_speed = e.spawn_value >= full_fuel ? w.full_rise_speed : w.rise_speed;
    // The speed ramps by a 64th of the target: kind 0 gains 0.075 a frame, from 1.0 to 4.8 in 51
    // frames.
    e.work_d4 = step_toward(e.work_d4, rise_speed, rise_speed / 64);
    set_flight_velocity(e);
    int result = fly_flyer(e, 0);
    if (result == crushed) {
        e.counter = 0;
        e.state = enemy_dying;
    } else if (result >= 0) {
        e.phase = 2;
        e.heading = result;
        e.heading_copy = static_cast<short>(result);
        e.work_d4 *= 0.5;
    }
    // Cleared every rise frame, so the restless count starts from the flight.
    e.counter = 0;
}

void fly_to_point(Enemy& e, const JetWalker& w, bool firing)
{
    set_flight_velocity(e);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    if (e.frame == 1) e.frame = 2;
    double px, py, cap;
    // Phase 2 chases a point clamped from its own place; phase 3 heads for the landing column at
    // the aim point's height.
    if (e.phase == 2) {
        px = e.x;
        py = e.y;
        clamp_chase_point(32, e.box_top, e.box_bottom, &px, &py, 144, 0);
        cap = w.cap_chase;
    } else {
        px = e.target_x;
        py = aim_point_y();
        cap = w.cap_landing;
    }
    if (e.leave_off_screen) py = -256;
    e.work_d2 = cap;

    short aim = angle_to_point(e.x, e.y, px, py);
    e.heading = turn_toward_angle(aim, e.heading, heading_step);
    double wanted = turn_falloff_speed(aim, e.heading, cap);
    // At the top or bottom of the map and moving outward, it turns 32 a frame and wants speed 0.
    if ((e.y <= 0 && e.vy < 0) || (e.y >= map_height * 16.0 && e.vy > 0)) {
        e.heading = turn_toward_angle(aim, e.heading, edge_turn_step);
        wanted = 0;
    }
    double dx = px - e.x, dy = py - e.y;
    if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
    // The cuts multiply: kind 0 chasing at full fuel while firing wants at most 2.4 * 0.125 * 0.5
    // = 0.15.
    if (firing) wanted *= 0.125;
    if (e.spawn_value >= full_fuel) wanted *= 0.5;
    e.work_d4 = step_toward(e.work_d4, wanted, cap / 32);

    int result = fly_flyer(e, 0);
    if (result == crushed) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        // A wall contact moves the flight on one phase and halves the speed.
        ++e.phase;
        e.heading = result;
        e.work_d4 *= 0.5;
    }
    // Landing starts only when chasing, not leaving, restless, settled and not firing;
    // find_landing_column also fills target_y, and the facing to reach is the one toward the
    // column.
    if (e.phase == 2 && e.leave_off_screen == 0 && e.counter >= restless && is_facing_settled(e.facing) && !firing) {
        e.phase = 3;
        e.target_x = find_landing_column(e, &e.target_y, 0, aim_point_x(), 128);
        e.facing_target = e.x > e.target_x ? settled_left : settled_right;
    } else if (e.phase == 3 && std::fabs(e.x - e.target_x) < 8) {
        // Within 8 px of the column it descends, with work_i0 counting descent frames from 0.
        e.phase = 4;
        e.work_i0 = 0;
    }
}

void descend(Enemy& e, bool firing)
{
    ++e.work_i0;
    if (e.vy > descent_vy_cap) e.vy = descent_vy_cap;
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    move_ground_walker(e, 16, 0, 0.25, 0, 0);
    // Once past 32 frames, reaching target_y or the map bottom less its rough radius sends it up
    // again.
    if (e.work_i0 > descent_settle && (e.y >= e.target_y || e.y >= map_height * 16.0 - e.rough_radius))
        take_off(e);
    // Landing ends the flight: walking phase, counter, heading and speed all cleared.
    if (!e.airborne) {
        e.phase = 0;
        e.counter = 0;
        e.heading = 0;
        e.work_d4 = 0;
    }
}

void set_jets(Enemy& e, const JetWalker& w, int value)
{
    for (int i = 0; i < w.jet_count; ++i) {
        EnemyPart* jet = listed_part(e, 1, w.jets[i]);
        if (jet) jet->work_i[1] = value;
    }
}

void update_fuel(Enemy& e)
{
    if (e.phase >= 1 && e.airborne) {
        if (e.spawn_value < full_fuel) ++e.spawn_value;
        else if (e.spawn_value > full_fuel) --e.spawn_value;
    } else {
        // Out of flight it drains 8 a frame to exactly 0: 800 drains in 100 frames.
        e.spawn_value = step_toward(e.spawn_value, 0, 8);
    }
}

void run_live(Enemy& e, const JetWalker& w)
{
    e.walker_flags = 0;
    set_jets(e, w, 0);
    if (e.spawn_flag == 1) {
        KindCount* count = kind_count_of(e.kind);
        int n = count ? count->live_left : 0;
        // The leave rule of apply_placed_leave_rule, with the kind's limit and 512 frames.
        e.leave_off_screen = n > w.limit || (n == w.limit && e.state_timer >= 512) ? 1 : 0;
    }
    // A result of 1 ends the frame; an airborne walker shows frame 2.
    if (update_enemy_appearance(e, 1, 1, w.appear_factor_live) == 1) {
        if (e.airborne == 1) e.frame = 2;
        return;
    }
    bool firing = is_firing(e, w);
    switch (e.phase) {
    case 0: walk(e, w, firing); break;
    case 1: rise(e, w); break;
    case 2:
    case 3: fly_to_point(e, w, firing); break;
    case 4: descend(e, firing); break;
    default: break;
    }
    if ((e.phase >= 1 && e.phase <= 3) || (e.phase == 4 && e.airborne)) set_jets(e, w, jet_burning);
    update_fuel(e);
    // Set only on the frame it touches down.
    if (!e.airborne && e.was_airborne) e.landing_pause = landing_pause_frames;
}

void update_jet_walker(Enemy& e, const JetWalker& w)
{
    switch (e.state) {
    case enemy_spawned: {
        KindCount* count = kind_count_of(e.kind);
        // A map-placed walker is freed at once when the last frame already had limit alive.
        if (e.spawn_flag == 1 && count && count->live_last >= w.limit) {
            e.state = enemy_free;
            return;
        }
        if (update_enemy_appearance(e, 1, 1, w.appear_factor_spawned) == 1) return;
        spawn_walker(e, w);
        break;
    }
    case enemy_live: run_live(e, w); break;
    // Dying waits one frame in exploding before the explosion and the free.
    case enemy_dying: e.state = exploding; break;
    case exploding:
        w.explode(e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k00_std1(Enemy& e) { update_jet_walker(e, walkers[0]); }
void update_enemy_k04_std1(Enemy& e) { update_jet_walker(e, walkers[1]); }
void update_enemy_k05_std1(Enemy& e) { update_jet_walker(e, walkers[2]); }
