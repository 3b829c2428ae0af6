// Part kind 21 of area 5: the parts of the area-5 hover pod. Its three gun
// pods (frame 0) are area 1's; the turret under it follows the robot across
// the lower half turn and fires single shots while it points at the robot.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/area_guns.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int interval_base = 16;
constexpr double shot_speed = 1.33;
constexpr int aim_tolerance = 64;
constexpr double view_margin = 32;
constexpr short fire_phase = 16, end_phase = 32;
constexpr int bullet_kind = 0;
constexpr double muzzle_along = 20;
constexpr double shot_margin = 64;
constexpr double turret_recoil = 4.0;
constexpr short lowest = 0, highest = 512;   // it never points above the horizontal

bool is_held(const EnemyPart& p, short aim, double y)
{
    int off = std::abs(angle_difference(aim, static_cast<short>(truncated_angle(p.base_angle))));
    return player.destroyed_timer != 0 || p.owner->phase < 0 || off > aim_tolerance ||
           is_outside_view(p.x, y, view_margin, 1.0);
}

void run_turret(EnemyPart& p)
{
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    double y = p.y + p.hit_offset_y;
    short aim = aim_at_player(0, p.x, y, shot_speed);
    if (run_fire_clock(p, is_held(p, aim, y))) {
        p.interval = scaled_interval(interval_base, 0);
        p.phase = 1;
    }
    if (p.phase > 0) {
        ++p.phase;
        p.countdown = 0;
        if (p.phase == fire_phase) {
            fire_area_bullet(bullet_kind, area_muzzle_x(p, muzzle_along, 0), area_muzzle_y(p, muzzle_along, 0),
                             shot_speed, p.base_angle, shot_margin);
            p.recoil = turret_recoil;
        }
        if (p.phase == end_phase) p.phase = 0;
    }
    p.base_angle = clamp_angle_to_arc(lowest, highest, 0, aim);
    p.angle = p.base_angle;
}

}  // namespace

void update_part_k21_area5(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == 0) {
        update_part_k21_area1(p);
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(interval_base, 0);
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 2);
    }
    if (p.state == 3) {
        p.frame = -1;
        p.state = part_destroyed;
        return;
    }
    if (p.state == 2) run_turret(p);
}
