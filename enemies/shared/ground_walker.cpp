// The ground walker: walks its direction on the tiles, jumps a step it may
// take, and backs off from a ledge or wall it may not, blocking that side
// until its member turns it the other way; and the stand of a walker just
// made, on the ground or in the air.
#include <cmath>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/solid_tile.h"
#include "enemies/shared/step_toward.h"

namespace {

// single-precision values used in double precision
constexpr double strong_gravity = 0.18000000715255737;
constexpr double weak_gravity = 0.05999999865889549;
constexpr int landing_dust_effect = 17;
constexpr double feet_below_point = 8;

int tile_column(double x) { return tile_index_of(x); }

double sign_of(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool rides_registered_solid(const Enemy& e)
{
    int r = e.riding_enemy;
    return r >= 0 && r < enemy_capacity && enemy_table[r].solid == 2;
}

// The ground probe ahead: a step it may not take backs the walker off by the
// overshoot; a rise it may take is jumped.
void probe_ahead(Enemy& e, double p, double nx, double s, double w, double jump, double limit, bool turning,
                 double& air_speed)
{
    double foot = e.y + e.box_bottom;
    double near_x = (p - 16) * s + nx, far_x = p * s + nx;
    double g1 = find_ground_below(near_x, foot, nullptr, nullptr, nullptr, nullptr);
    double g2 = find_ground_below(far_x, foot, nullptr, nullptr, nullptr, nullptr);
    int c1 = tile_column(near_x), c2 = tile_column(far_x);
    double dh = c1 != c2 ? g2 - g1 : 0;
    int cx = tile_column(e.x + p * s);
    double edge = cx * 16.0 + (s < 0 ? 0 : 16);
    double overshoot = far_x - edge;
    if (c2 == cx) return;
    if (jump <= 0 || limit <= 0 || e.landing_pause != 0 || turning) {
        if (dh != 0) e.work_d5 = overshoot;
        return;
    }
    if (dh > limit || dh < -limit) {
        e.work_d5 = overshoot;
    } else if (dh < 0 && w != 0) {
        e.airborne = 1;
        air_speed = w * 0.25;
        e.vy = -jump;
    }
}

}  // namespace

unsigned char move_ground_walker(Enemy& e, short probe, double walk_speed, double acceleration, double jump_speed,
                                 double step_limit)
{
    double bottom = map_height * 16.0;
    if (e.state == enemy_live && e.riding_enemy < 0 && e.y >= bottom) {
        e.y = bottom;
        e.state = enemy_dying;
        return 1;
    }
    double p = probe > e.box_half_width ? probe : e.box_half_width;
    e.was_airborne = e.airborne;
    if (e.work_d5 < 0) e.direction = 1;
    else if (e.work_d5 > 0) e.direction = -1;
    // walking toward the blocked side
    if (e.direction * e.walker_count > 0) e.direction = 0;

    bool turning = e.facing != 0 && e.facing != 255;
    double w = e.direction * walk_speed;
    if (e.airborne) w = e.speed;
    if (e.landing_pause > 0) w = 0;
    if (!e.airborne && turning) w = 0;
    if (e.contact_cooldown > 0) {
        e.speed = 0;
        w = 0;
    }
    if (rides_registered_solid(e)) w = 0;

    // a knock-back never points upward
    if (e.knock_angle >= 513 && e.knock_angle <= 768) e.knock_angle = 512;
    else if (e.knock_angle > 768) e.knock_angle = 0;
    int k = reduce_angle(e.knock_angle);
    double kx = cos_table[k] * e.contact_cooldown;
    double ky = sin_table[k] * e.contact_cooldown;

    e.vx = step_toward(e.vx, w, e.airborne ? acceleration * 0.5 : acceleration);
    if (e.vx * kx < 0) e.vx = 0;
    if (e.work_d5 > 0 && kx > 0) kx = 0;
    if (e.work_d5 < 0 && kx < 0) kx = 0;
    double nx = e.x + e.vx + kx;
    double s = sign_of(nx - e.x);
    if (e.airborne) e.vy += e.walker_word == 0 ? strong_gravity : weak_gravity;

    double air_speed = w;
    if (!e.airborne && s != 0) probe_ahead(e, p, nx, s, w, jump_speed, step_limit, turning, air_speed);
    if (e.work_d5 != 0 && e.airborne) e.work_d5 = 0;
    if (!e.airborne) e.vy = 0;

    double x_before = e.x;
    int crushed = move_body(&e.x, &e.y, &e.airborne, e.box_half_width, e.box_top, e.box_bottom, &e.riding_enemy,
                            &e.vx, &e.vy, nx, e.y + e.vy + ky);
    if (crushed) {
        damage_enemy(e, e.hp_max + 1);
    } else if (!e.was_airborne && e.airborne) {
        // walked off an edge: it falls straight down
        if (e.vy == 0) {
            air_speed = 0;
            e.vx = 0;
        }
        e.speed = air_speed;
        e.work_d5 = 0;
        e.walker_count = 0;
    } else if (e.was_airborne && !e.airborne) {
        spawn_effect(landing_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
    }

    double dx = e.x - x_before;
    if (e.work_d5 < 0) {
        e.walker_count = -1;
        e.work_d5 += dx;
        if (e.work_d5 >= 0) e.work_d5 = 0;
    } else if (e.work_d5 > 0) {
        e.walker_count = 1;
        e.work_d5 += dx;
        if (e.work_d5 <= 0) e.work_d5 = 0;
    } else if (e.direction * e.walker_count < 0) {
        e.walker_count = 0;
    }
    return 0;
}

void stand_or_start_flying(Enemy& e, int column, int row, short flying_phase)
{
    if (is_solid_tile(column, row) || is_solid_tile(tile_column(e.x - e.box_half_width), row) ||
        is_solid_tile(tile_column(e.x + e.box_half_width), row)) {
        e.y = e.y - e.box_bottom + feet_below_point;
    } else {
        e.airborne = 1;
        e.phase = flying_phase;
    }
}
