// Kinds 5 and 6 of the second set: pods grown on a wall, floor or ceiling
// tile that burst into a fan of bullets when the robot comes near, then
// grow back; breaking their tile removes them for good.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/shared/wall_mount.h"
#include "parts/shared/listed_parts.h"

namespace {

constexpr short waiting_to_grow = 4;
constexpr short wall_gone = 5;
constexpr double seat_depth = 8;      // into the tile it grows on
constexpr double two_tile_along = 8;  // the large pod's, over both its tiles
constexpr int calm_interval = 8;      // animation frames
constexpr int burst_interval = 3;
constexpr int frames_per_loop = 8;
constexpr double burst_reach = 224;   // robot distance that lights the fuse
constexpr int fuse_base = 64;
constexpr short fuse_balance_index = 2;
constexpr double bullet_lead = 3;     // from the muzzle along each bullet's own angle
constexpr double bullet_margin = 1.0;
constexpr double shrunk = 1.0;        // scale percent after a burst
constexpr double full_size = 100.0;
constexpr double growth_step = 2.0;
constexpr short growing = -1;

struct Pod {
    int hp;
    double rough_radius;
    signed char circles[2][3];        // radius, x, y along the mount angle
    short box;                        // half width, top and bottom alike
    double muzzle;
    bool two_tiles;                   // tests the next tile along the wall too
    short regrowth_divisor;           // of the default respawn delay
    int ring_steps;                   // i runs from -ring_steps to ring_steps
    int outer_kind, inner_kind;
    short outer_step;                 // angle between outer bullets; inner ones halfway
    double outer_speed, inner_speed;
};

const Pod pods[2] = {
    {80, 16, {{6, 6, -3}, {6, 6, 3}}, 8, 6, false, 6, 2, 4, 4, 128, 2.0, 1.0},
    {240, 32, {{13, 13, -5}, {13, 13, 5}}, 16, 12, true, 3, 4, 5, 4, 64, 2.5, 1.5},
};

const Pod& pod_of(const Enemy& e) { return pods[e.kind == 6 ? 1 : 0]; }

// False once the wall under the pod is gone: the pod is then removed for
// good and scores (again, should a burst in the same frame bring it back
// through state 4 to this test).
bool keeps_its_wall(Enemy& e, const Pod& p)
{
    if (is_wall_mount_held(e, 0, p.two_tiles ? 1 : 0)) return true;
    e.state = wall_gone;
    if (e.score_value >= 0) add_score(e.score_value);
    return false;
}

void spawn_pod(Enemy& e, const Pod& p)
{
    e.state = enemy_live;
    e.collision_class = 2;
    e.hp = p.hp;
    e.hp_max = p.hp;
    e.rough_radius = p.rough_radius;
    for (int c = 0; c < 2; ++c) {
        e.hit_radius[c] = p.circles[c][0];
        e.hit_x[c] = p.circles[c][1];
        e.hit_y[c] = p.circles[c][2];
    }
    e.box_half_width = p.box;
    e.box_top = p.box;
    e.box_bottom = p.box;
    e.score_value = standard_score_value(e.hp_max);
    mount_on_wall(e, {-seat_depth, p.two_tiles ? two_tile_along : 0});
    e.margin_x = 2 * p.rough_radius;
    e.margin_y = 2 * p.rough_radius;
    e.spawn_value = calm_interval;
    // negative: the pod bursts when it touches the robot
    e.contact_damage = -damage_of_class(2);
    add_listed_part(e, 2, 0, e.kind, 0, 0, e.angle, nullptr, 0);
}

void fire_bullet(double mx, double my, int kind, int angle, double speed)
{
    int a = reduce_angle(angle);
    double x = rotated_offset_x(mx, bullet_lead, 0, a);
    double y = rotated_offset_y(my, bullet_lead, 0, a);
    spawn_enemy_bullet(kind, 1, 0, 0, 0, x, y, speed, a, bullet_margin, 0);
}

void burst(Enemy& e, const Pod& p)
{
    e.state = enemy_dying;
    double mx = rotated_offset_x(e.x, p.muzzle, 0, e.angle);
    double my = rotated_offset_y(e.y, p.muzzle, 0, e.angle);
    for (int i = -p.ring_steps; i <= p.ring_steps; ++i) {
        int a = e.angle + p.outer_step * i;
        fire_bullet(mx, my, p.outer_kind, a, p.outer_speed);
        if (i < p.ring_steps) fire_bullet(mx, my, p.inner_kind, a + p.outer_step / 2, p.inner_speed);
    }
    e.spawn_value = burst_interval;
}

double distance_to_robot(const Enemy& e)
{
    double dx = aim_point_x() - e.x, dy = aim_point_y() - e.y;
    return std::sqrt(dx * dx + dy * dy);
}

void run_live(Enemy& e, const Pod& p)
{
    if (e.phase == 0) deactivate_enemy_off_screen(e);
    if (e.phase < 0) {
        e.scale = step_toward(e.scale, full_size, growth_step);
        if (e.scale == full_size) {
            e.phase = 0;
            e.collision_class = 2;
        }
    }
    // the fuse and the animation still run on the frame the wall goes: a
    // burst in that frame outranks the removal, which then waits for state 4
    keeps_its_wall(e, p);
    if (distance_to_robot(e) <= burst_reach && e.phase == 0)
        e.phase = static_cast<short>(scaled_interval(fuse_base, fuse_balance_index));
    if (e.phase > 0) {
        --e.phase;
        if (e.phase == 0) burst(e, p);
    }
    // the interval is 8 or 3; a 0 from elsewhere would divide by zero
    if (e.spawn_value > 0 && e.state_timer % e.spawn_value == 0)
        e.frame = static_cast<short>((e.frame + 1) % frames_per_loop);
}

void wait_to_grow(Enemy& e, const Pod& p)
{
    if (!keeps_its_wall(e, p)) return;
    if (e.state_timer >= default_respawn_delay() / p.regrowth_divisor) {
        e.spawn_value = calm_interval;
        e.state = enemy_live;
        e.hp = e.hp_max;
    }
}

void update_pod(Enemy& e)
{
    const Pod& p = pod_of(e);
    switch (e.state) {
    case enemy_spawned: spawn_pod(e, p); break;
    case enemy_live: run_live(e, p); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        e.state = waiting_to_grow;
        e.scale = shrunk;
        e.phase = growing;
        e.collision_class = 0;
        e.state_timer = 0;
        break;
    case waiting_to_grow: wait_to_grow(e, p); break;
    case wall_gone:
        e.state = enemy_free;
        if (e.scale > 0) explode_medium_std2(1, e.x, e.y, 1);
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k05_std2(Enemy& e) { update_pod(e); }
