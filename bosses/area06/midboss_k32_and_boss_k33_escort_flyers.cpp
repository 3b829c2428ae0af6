// The escort flyers of area 6's two bosses: the mid-boss launcher's (enemy
// kind 32 of stages 1-3) and the first form's brain's (kind 33 of stage 4).
// Both speed up along their release angle, brake, turn on the robot and
// fire a few shots, then back away and leave.
#include "bosses/boss_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

// Holds the per-kind values. The two instances differ in toughness, size, blast, bullet kind, fire
// timing and shot count.
struct EscortFlyer {
    int hp;
    int score_per_level;
    short hit_radius;
    short box;
    double rough_radius;
    int part_kind;
    int fire_base;
    int bullet_kind;
    int shots;
    bool boss_blast;   // a medium blast with debris, else a small one
};

// With these values the mid-boss flyer has 32 hp and fires 3 shots of bullet kind 10; the boss
// flyer has 64 hp and fires 5 shots of kind 22.
constexpr EscortFlyer midboss_flyer = {32, 200, 12, 9, 48, 35, 32, 10, 3, false};
constexpr EscortFlyer boss_flyer = {64, 320, 16, 13, 24, 36, 24, 22, 5, true};

enum Step : int { speed_up, brake, fire, back_off, leave };
constexpr double cruise_factor = 1.4;
constexpr double cruise_cap = 16;
constexpr int accel_frames = 50;
constexpr short interval_index = 2;
constexpr int near_edge_brake = 4;
constexpr double tile = 16;
constexpr double hover_speed = 0.4, leave_speed = 3.2;
constexpr double muzzle = 12, shot_speed = 2.0, shot_margin = 64;
constexpr short open_frame = 7;

// The work slots hold the shots fired, the brake multiplier, the per-frame acceleration and the
// cruise speed.
int& shots(Enemy& e) { return e.work_i1; }
int& brake_factor(Enemy& e) { return e.work_i2; }
double& acceleration(Enemy& e) { return e.work_d0; }
double& cruise(Enemy& e) { return e.work_d1; }

void appear(Enemy& e, const EscortFlyer& f)
{
    e.hp = e.hp_max = f.hp;
    e.score_value = (difficulty + 1) * f.score_per_level;
    e.hit_radius[0] = f.hit_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    e.box_half_width = e.box_top = e.box_bottom = f.box;
    e.rough_radius = f.rough_radius;
    e.margin_x = e.margin_y = f.rough_radius;
    e.leave_off_screen = 0;
    e.airborne = 1;
    // Cruise comes from the spawn frame: frame 5 gives 5 × 1.4 = 7.0 before class-2 scaling, then
    // a cap of 16. frame is then reset to serve as the picture frame.
    double c = scaled_speed(2, e.frame * cruise_factor);
    cruise(e) = c > cruise_cap ? cruise_cap : c;
    e.frame = 0;
    if (!add_listed_part(e, 1, 0, f.part_kind, 0, 0, 0, nullptr, 0)) return;
    if (EnemyPart* p = listed_part(e, 0, 0)) p->brightness = 192;
    // face_enemy_toward_player changes the heading, so the release angle is saved and restored.
    // The flyer still sets out along its release angle.
    double release = e.heading;
    face_enemy_toward_player(e);
    e.heading = release;
    e.angle = static_cast<short>(truncated_angle(release));
    e.facing = 0;
    e.spawn_value = speed_up;
    shots(e) = 0;
    brake_factor(e) = 1;
    e.work_d4 = 0;
    // At this acceleration the flyer reaches cruise in the scaled 50 frames.
    acceleration(e) = cruise(e) / scaled_interval(accel_frames, interval_index);
    e.state = enemy_live;
}

bool near_map_edge(const Enemy& e)
{
    return e.x < tile || e.y < tile || e.x > map_width * tile - tile || e.y > map_height * tile - tile;
}

void steer(Enemy& e, const EscortFlyer& f)
{
    short a = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    switch (e.spawn_value) {
    case speed_up:
        e.angle = turn_toward_by_16(static_cast<short>(truncated_angle(e.heading)), e.angle);
        e.work_d4 = step_toward(e.work_d4, cruise(e), acceleration(e));
        if (e.work_d4 == cruise(e)) e.spawn_value = brake;
        // Near the map edge the flyer brakes at once, four times as hard, so it does not run into
        // the edge at cruise speed.
        if (near_map_edge(e)) {
            e.spawn_value = brake;
            brake_factor(e) = near_edge_brake;
        }
        break;
    case brake:
        e.angle = turn_toward_by_16(a, e.angle);
        e.work_d4 = step_toward(e.work_d4, 0.0, brake_factor(e) * acceleration(e));
        if (e.work_d4 == 0) {
            e.spawn_value = fire;
            e.counter = 0;
            // Once stopped, the heading is pointed at the robot.
            e.heading = a;
        }
        break;
    case fire:
        e.work_d4 = step_toward(e.work_d4, hover_speed, acceleration(e));
        e.angle = turn_toward_by_16(a, e.angle);
        // nothing holds the clock while it hovers and fires
        if (run_fire_clock(e.counter, scaled_interval(f.fire_base, interval_index), false)) {
            int g = truncated_angle(e.angle);
            spawn_enemy_bullet(f.bullet_kind, 1, 0, 0, 0, e.x + muzzle * cos_table[g], e.y + muzzle * sin_table[g],
                               shot_speed, e.angle, shot_margin, 0);
            if (++shots(e) >= f.shots) {
                e.spawn_value = back_off;
                e.leave_off_screen = 1;
            }
        }
        break;
    case back_off:
        e.work_d4 = step_toward(e.work_d4, 0.0, brake_factor(e) * acceleration(e));
        if (e.work_d4 == 0) {
            e.spawn_value = leave;
            // The leaving heading points from the robot to the flyer, so it flies straight away
            // from the robot.
            e.heading = angle_to_point(player_target_x(), player_target_y(), e.x, e.y);
        }
        break;
    case leave:
    default:
        e.angle = turn_toward_by_16(static_cast<short>(truncated_angle(e.heading)), e.angle);
        e.work_d4 = step_toward(e.work_d4, leave_speed, acceleration(e));
        break;
    }
}

void fly(Enemy& e, const EscortFlyer& f)
{
    // The picture opens one frame every second tick, up to frame 7.
    if (e.frame < open_frame && e.state_timer % 2 == 0) ++e.frame;
    set_flight_velocity(e);
    steer(e, f);
    if (e.phase > 0) --e.phase;
    // on its way out a wall is the end of it
    if (e.spawn_value == leave) {
        // While leaving, any non-negative result from fly_flyer kills the flyer instead of
        // bouncing it.
        if (fly_flyer(e, 0) >= 0) e.state = enemy_dying;
        return;
    }
    fly_and_bounce(e);
}

void run_escort_flyer(Enemy& e, const EscortFlyer& f)
{
    switch (e.state) {
    case enemy_spawned: appear(e, f); break;
    case enemy_live: fly(e, f); break;
    case enemy_dying:
        if (f.boss_blast) explode_medium_std2(2, e.x, e.y, 1);
        else explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_midboss_k32_area6(Enemy& e) { run_escort_flyer(e, midboss_flyer); }
void update_boss_k33_area6(Enemy& e) { run_escort_flyer(e, boss_flyer); }
