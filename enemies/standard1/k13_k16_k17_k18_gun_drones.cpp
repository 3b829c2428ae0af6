// Kinds 13, 16, 17 and 18 of the first set: gun drones that hover near the
// robot; the part each carries (a gun, or the missile hatch of kind 17)
// decides how it attacks.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/distance.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/standard_score.h"
#include "enemies/standard1/drone_flight.h"
#include "enemies/standard1/steered_flight.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Every 192 frames of state_timer, cruise loads spawn_value with 48; for those frames the drone
// keeps its own x as the aim and its wanted speed is divided by 16.
constexpr int slow_down_every = 192;
constexpr int slow_down_frames = 48;
constexpr double slow_down_divisor = 16;
constexpr double near_point = 32;
// Within 32 of the aim point the wanted speed is set to 0.8, which also overrides the slow-down
// division.
constexpr double near_speed = 0.8;
// While the gun part's phase is above 0, the wanted speed is quartered, whether it came from
// recoil or from cruise.
constexpr double firing_factor = 0.25;
constexpr double leave_y = -256;

// One row of values per drone kind, shared by spawn_drone, cruise and run_live so that both kinds
// run the same code.
struct GunDrone {
    int limit;
    double appear_factor_spawned, appear_factor_live;
    int hp;
    signed char circles[2][3];   // radius, x, y
    short box_half_width, box_top, box_bottom;
    double rough_radius, margin;
    double start_speed;
    // Base chase distances; the random offsets in work_d0 and work_d1 are added to them before
    // clamp_chase_point.
    double chase_x, chase_y;
    void (*explode)(double x, double y);
};

void explode_small_drone(double x, double y) { explode_big(1, x, y, 1, 1); }
void explode_heavy_drone(double x, double y) { explode_large(1, x, y); }

// Row for kind 13: at most 3 placed, 100 hit points, and the smaller explosion.
const GunDrone light_drone = {3, 2.0, 1.0, 100, {{9, -9, -5}, {12, 6, -6}}, 14, 12, 12, 32, 64, 1.9, 128, 96,
                              explode_small_drone};
const GunDrone heavy_drone = {2, 3.0, 1.5, 325, {{8, -25, -5}, {20, 10, -7}}, 30, 22, 22, 64, 96, 1.3, 160, 112,
                              explode_heavy_drone};

// The gun is the first listed part; a drone without one never counts as firing.
bool is_gun_firing(const Enemy& e)
{
    const EnemyPart* gun = listed_part(e, 1, 0);
    return gun && gun->phase > 0;
}

void spawn_drone(Enemy& e, const GunDrone& d)
{
    e.state = enemy_live;
    e.hp = d.hp;
    e.hp_max = d.hp;
    e.score_value = standard_score_value(d.hp);
    for (int c = 0; c < 2; ++c) {
        e.hit_radius[c] = d.circles[c][0];
        e.hit_x[c] = d.circles[c][1];
        e.hit_y[c] = d.circles[c][2];
    }
    e.box_half_width = d.box_half_width;
    e.box_top = d.box_top;
    e.box_bottom = d.box_bottom;
    e.rough_radius = d.rough_radius;
    e.margin_x = d.margin;
    e.margin_y = d.margin;
    e.frame = 0;
    e.work_d4 = d.start_speed;
    e.airborne = 1;
    add_listed_part(e, 2, 0, e.kind, 0, 0, 0, nullptr, 0);
    face_enemy_toward_player(e);
    // spawn_value counts slow-down frames here; starting at 0 means the first stretch is flown at
    // full speed.
    e.spawn_value = 0;
    e.heading = e.facing == 0 ? 512 : 0;
    // order matters: replays draw x first, then y
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    // Cruise speed from the slot: slot 7 gives 7 % 5 = 2, so (2 - 2) * 0.5 + 2 = 2; the range is 1
    // to 3.
    e.work_d2 = (e.slot % 5 - 2) * 0.5 + 2;
    e.work_d3 = 0;
    if (stage_id >= 5 && stage_id <= 8) e.liquid_damage = 1;
}

double cruise(Enemy& e, const GunDrone& d)
{
    double cx = e.x, cy = e.y;
    clamp_chase_point(32, e.box_top, e.box_bottom, &cx, &cy, d.chase_x + e.work_d0, d.chase_y + e.work_d1);
    bool slowing = e.spawn_value > 0;
    double ax = cx;
    if (slowing) {
        --e.spawn_value;
        ax = e.x;  // it climbs or sinks straight
    }
    // A drone told to leave aims far above the top at y = -256, ignoring the chase point's y.
    double ay = e.leave_off_screen ? leave_y : cy;
    double wanted = steer_flight(e, ax, ay, drone_turn_rate, e.work_d2);
    if (slowing) wanted /= slow_down_divisor;
    if (distance_between(e.x, e.y, ax, ay) < near_point) wanted = near_speed;
    // Set after this frame's checks, so slowing starts next frame; since the count is decremented
    // before use, exactly 48 frames are slowed.
    if (e.state_timer % slow_down_every == 0) e.spawn_value = slow_down_frames;
    return wanted;
}

void run_live(Enemy& e, const GunDrone& d)
{
    if (update_enemy_appearance(e, 1, 1, d.appear_factor_live) == 1) return;
    apply_placed_leave_rule(e, d.limit);
    set_flight_velocity(e);
    bool firing = is_gun_firing(e);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    // During recoil cruise is not called, so the slow-down counter neither ticks down nor
    // restarts.
    double wanted = e.phase > 0 ? drone_recoil_speed(e) : cruise(e, d);
    if (firing) wanted *= firing_factor;
    move_steered_drone(e, wanted);
}

void update_gun_drone(Enemy& e, const GunDrone& d)
{
    switch (e.state) {
    case enemy_spawned:
        // An over-limit drone is freed before it ever appears.
        if (is_over_placed_limit(e, d.limit)) {
            e.state = enemy_free;
            return;
        }
        if (update_enemy_appearance(e, 1, 1, d.appear_factor_spawned) == 1) return;
        spawn_drone(e, d);
        break;
    case enemy_live: run_live(e, d); break;
    case enemy_dying:
        // The explosion plays once and the slot is freed in the same frame.
        d.explode(e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

// Kind 13 flies the light row.
void update_enemy_k13_std1(Enemy& e) { update_gun_drone(e, light_drone); }
void update_enemy_k17_std1(Enemy& e) { update_gun_drone(e, heavy_drone); }
