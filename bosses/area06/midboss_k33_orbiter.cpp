// The orbiting escort of the area-6 mid-boss's launcher ring (enemy kind 33):
// it rides out along its ring part's aim, and when the ring's attack ends or
// the body dies it lets go, circling a centre that drifts toward the robot.
#include <cmath>

#include "bosses/area06/midboss_roles.h"
#include "bosses/boss_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/distance.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr int orbiter_hp = 240;
constexpr int score_per_level = 600;
constexpr short hit_radius = 10;
constexpr double rough_radius = 16;
constexpr short box = 8;
constexpr int contact_class = 4;
constexpr double radial_speed = 1.4;
constexpr double radius_limit = 112, radial_brake = 0.14;
constexpr double free_margin = rough_radius + 128;
constexpr double drift_speed = 1.6, drift_rate = 0.1;   // class-1 speeds
constexpr int tile_damage = 10000;
constexpr double screen_width = 448;
constexpr int frame_ticks = 3;
constexpr short spin_first = 4, spin_last = 7;

double& radius(Enemy& e) { return e.work_d0; }
double& radial(Enemy& e) { return e.work_d1; }
double& orbit_angle(Enemy& e) { return e.work_d2; }
// While attached this holds the ring part's aim. On release it takes the core's ring spin.
double& orbit_spin(Enemy& e) { return e.work_d3; }   // the ring part's aim while attached
int& free_flag(Enemy& e) { return e.work_i0; }

void appear(Enemy& e)
{
    // spawn_value keeps the spawn frame, which names the ring part index the escort rides.
    e.spawn_value = e.frame;
    e.hp = e.hp_max = orbiter_hp;
    e.score_value = (difficulty + 1) * score_per_level;
    e.hit_radius[0] = hit_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    e.rough_radius = rough_radius;
    // The margins are -1 while attached. Release widens them to 144 for the off-screen test.
    e.margin_x = e.margin_y = -1;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.work_d4 = 0;
    e.airborne = 1;
    e.contact_damage = -damage_of_class(contact_class);
    const Enemy* body = e.parent;
    // The radius starts at the distance from the body and then grows 1.4 a frame in live.
    radius(e) = body ? distance_between(body->x, body->y, e.x, e.y) : 0;
    radial(e) = radial_speed;
    orbit_angle(e) = 0;
    const EnemyPart* ring = body ? listed_part(*body, 1, static_cast<int>(e.spawn_value)) : nullptr;
    orbit_spin(e) = ring ? ring->base_angle : 0;
    free_flag(e) = 0;
    e.angle = 0;
    e.frame = 0;
    e.state = enemy_live;
}

double capped_class_1(double speed)
{
    // The speed is scaled as class 1 and capped at 16.
    double s = scaled_speed(1, speed);
    return s > 16 ? 16 : s;
}

// The point the escort rides to this frame; false when it has lost its ring.
bool ride_attached(Enemy& e, double& px, double& py)
{
    Enemy* body = e.parent;
    // The escort has lost its ring when the body is freed, the core is gone or the ring part is
    // missing. live then kills it.
    EnemyPart* core = body && body->state != enemy_free ? a6_core(*body) : nullptr;
    EnemyPart* ring = core ? listed_part(*body, 1, static_cast<int>(e.spawn_value)) : nullptr;
    if (!ring) return false;
    int a = truncated_angle(ring->base_angle);
    px = body->x + radius(e) * cos_table[a];
    py = body->y + radius(e) * sin_table[a];
    // It lets go once the body is past live or the ring's attack phase has ended. The orbit centre
    // starts on the body, drifts toward where the robot was, and keeps the ring's angle and spin,
    // so it leaves smoothly.
    if (body->state > enemy_live || ring->phase <= 0) {
        free_flag(e) = 1;
        e.margin_x = e.margin_y = free_margin;
        e.target_x = body->x;
        e.target_y = body->y;
        e.work_d4 = 0;
        e.heading = angle_to_point(body->x, body->y, player_target_x(), player_target_y());
        orbit_angle(e) = ring->base_angle;
        orbit_spin(e) = core->work_d[1];
    }
    return true;
}

void drift(Enemy& e, double& px, double& py)
{
    set_flight_velocity(e);
    // The centre moves by the velocity, the orbit angle advances by the spin, and the point sits
    // at the radius from the centre.
    e.work_d4 = step_toward(e.work_d4, capped_class_1(drift_speed), capped_class_1(drift_rate));
    e.target_x += e.vx;
    e.target_y += e.vy;
    orbit_angle(e) = reduce_angle_double(orbit_angle(e) + orbit_spin(e));
    int a = truncated_angle(orbit_angle(e));
    px = e.target_x + radius(e) * cos_table[a];
    py = e.target_y + radius(e) * sin_table[a];
}

void live(Enemy& e)
{
    // The picture advances every 3 ticks and, once it reaches frame 7, loops back to frame 4.
    if (e.state_timer % frame_ticks == 0) e.frame = e.frame >= spin_last ? spin_first : static_cast<short>(e.frame + 1);
    radius(e) += radial(e);
    // Past 112 the outward speed brakes 0.14 a frame. 1.4 takes 10 frames to stop, adding about
    // 6.3 px more.
    if (radius(e) > radius_limit) radial(e) = step_toward(radial(e), 0.0, radial_brake);
    double px = e.x, py = e.y;
    if (free_flag(e) == 0) {
        if (!ride_attached(e, px, py)) {
            e.state = enemy_dying;
            return;
        }
    } else {
        drift(e, px, py);
    }
    // A point inside a solid tile kills the escort instead of moving it there.
    if (box_hits_solid_tile(box, px, py)) {
        e.state = enemy_dying;
        return;
    }
    fly_flyer_to(e, px, py, tile_damage, nullptr, circle_mode_break);
    if (free_flag(e) == 0) return;
    double sx = screen_coordinate(e.x, scroll_x, screen_shake.offset_x);
    // Once free, the escort is freed when its screen x passes either side of the 448-wide view by
    // more than the margin.
    if (sx < -e.margin_x || sx > screen_width + e.margin_x) e.state = enemy_free;
}

}  // namespace

void update_midboss_k33_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}
