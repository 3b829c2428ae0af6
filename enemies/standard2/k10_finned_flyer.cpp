// Kind 10 of the second set: a finned flyer that hops between random points
// on its side of the robot, its nose gun ahead and three fins behind.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard2/flyer_cruise.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int map_limit = 3;
constexpr short exploding = 4;
constexpr int part_brightness = 192;
constexpr short turning_frame = 8;
constexpr double after_wall_speed = 0.8;
constexpr double travel_speed = 3.2;
constexpr double speed_step = 0.2;
constexpr double busy_factor = 0.25;
constexpr double edge = 16;
constexpr int choosing = 0, travelling = 1;

void make_parts(Enemy& e)
{
    // one nose gun and three fins, as the part reads frames 0-3: only the gun's busy word slows the flyer
    // the fins hang in a chain: the first on the body, each next on the one before
    EnemyPart* gun = add_listed_part(e, 1, 0, 10, 0, 0, 0, nullptr, 0);
    EnemyPart* fin_1 = add_listed_part(e, 1, 3, 10, 8, 0, 0, nullptr, 1);
    EnemyPart* fin_2 = add_listed_part(e, 1, 2, 10, 8, 1, 0, listed_part(e, 0, 3), 2);
    EnemyPart* fin_3 = add_listed_part(e, 1, 1, 10, 8, 1, 0, listed_part(e, 0, 2), 3);
    for (EnemyPart* p : {gun, fin_1, fin_2, fin_3})
        if (p) p->brightness = part_brightness;
}

void spawn_flyer(Enemy& e)
{
    e.hp = 399;
    e.hp_max = 399;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    static const signed char circles[3][3] = {{9, 0, 0}, {7, -22, -4}, {6, 24, 1}};
    for (int c = 0; c < 3; ++c) {
        e.hit_radius[c] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.box_half_width = 26;
    e.box_top = 10;
    e.box_bottom = 10;
    e.frame = 0;
    e.work_d4 = 1.9;
    e.airborne = 1;
    make_parts(e);
    face_enemy_toward_player(e);
    e.heading = e.facing == 0 ? 512 : 0;
    e.spawn_value = choosing;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 0;
    e.work_d3 = 0;
}

// A point 128-192 px out on its own side of the robot, up to 80 px above or below.
void choose_destination(Enemy& e)
{
    double px = player_target_x(), py = player_target_y();
    int side = e.x > px ? 1 : -1;
    // order matters: x is drawn before y
    double x = px + side * ((sys_rand() % 5) + 8) * 16;
    double y = py + ((sys_rand() % 11) - 5) * 16;
    e.work_d0 = std::clamp(x, edge, map_width * 16.0 - edge);
    e.work_d1 = std::clamp(y, edge, map_height * 16.0 - edge);
    e.work_d2 = 0;
    double dx = e.work_d0 - e.x, dy = e.work_d1 - e.y;
    e.work_d3 = e.leave_off_screen ? map_width * 16.0 : std::sqrt(dx * dx + dy * dy);
    e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    e.spawn_value = travelling;
}

void run_live(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 0, 1.5) == 1) {
        e.frame = turning_frame;
        return;
    }
    leave_over_map_limit(e, map_limit);
    set_flight_velocity(e);
    EnemyPart* gun = listed_part(e, 0, 0);
    bool gun_busy = gun && gun->phase > 0;
    turn_facing_toward_player(e, gun && gun->phase == 0 ? 1 : 0, 0, 0);
    if (e.facing == 0 || e.facing == 255) {
        if (e.frame > 7) e.frame = 0;
        step_flyer_frame(e);
    } else {
        e.angle = 0;
        e.frame = turning_frame;
    }

    double wanted;
    if (e.phase > 0) {
        wanted = after_wall_speed;
        --e.phase;
    } else if (e.spawn_value == choosing) {
        wanted = 0;
        if (e.work_d4 == 0) choose_destination(e);
    } else {
        wanted = travel_speed;
        e.work_d2 += e.work_d4;
        if (e.work_d2 >= e.work_d3) e.spawn_value = choosing;
    }
    if (gun_busy) wanted *= busy_factor;
    e.work_d4 = step_toward(e.work_d4, wanted, speed_step);
    if (fly_and_bounce(e) && e.state == enemy_live) e.spawn_value = choosing;
}

}  // namespace

void update_enemy_k10_std2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        if (is_over_map_limit(e, map_limit)) return;
        if (update_enemy_appearance(e, 1, 1, 2.25) == 1) return;
        spawn_flyer(e);
        break;
    case enemy_live: run_live(e); break;
    case enemy_dying:
        explode_big_std2(e.x, e.y, 1);
        e.state = exploding;
        break;
    case exploding: e.state = enemy_free; break;
    default: break;
    }
}
