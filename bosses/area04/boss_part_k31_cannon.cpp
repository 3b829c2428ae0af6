// The area-4 boss's beam cannon (part kind 31, frame 1), which aims, warns
// and sweeps its beam toward the robot's side, and the eight emitters
// (frame 2) that the core fires in pairs.
#include "bosses/area04/boss_roles.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"

namespace {

// Beam cannon ---------------------------------------------------------------

constexpr double cannon_rough_radius = 32;
// The cannon turns 8 per frame while aiming and 3.2 per frame while idle and following the player.
constexpr double cannon_aim_turn = 8, cannon_follow_turn = 3.2;
constexpr int cannon_aim_frames = 33;
constexpr BoundBeam cannon_beam = {480, 380, 179, 18.0, 48};
constexpr double cannon_first_acceleration = 1.6, cannon_sweep_acceleration = 0.1, cannon_sweep_speed = 1.28;

// spin is an extra angle added each beam frame, spin_step is how fast spin changes, and spin_goal
// is the rate spin heads for.
double& spin(EnemyPart& p) { return p.work_d[0]; }
double& spin_step(EnemyPart& p) { return p.work_d[1]; }
double& spin_goal(EnemyPart& p) { return p.work_d[2]; }

void set_cannon_angle(EnemyPart& p, double a)
{
    p.base_angle = a;
    p.angle = a;
}

void start_cannon_part(EnemyPart& p)
{
    // State 2 lets the fallthrough in update_boss_cannon_area4 run the cannon in the same frame.
    p.state = 2;
    p.rough_radius = cannon_rough_radius;
    p.back_brightness = 255;
    p.hp = -1;
    set_cannon_angle(p, 512);
    spin(p) = 0;
    spin_step(p) = cannon_first_acceleration;
    p.countdown = 0;
}

void run_cannon(EnemyPart& p)
{
    place_part_with_recoil(p);
    double a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    if (p.phase == 0) {
        // the beam left the count at 1: idle, it starts from 0 again, so that
        // every attack aims its full 33 frames
        p.work_i[1] = 0;
        // A spin left over from a beam is wound down to 0 before the cannon starts tracking the
        // player again.
        if (spin(p) != 0) spin(p) = step_toward(spin(p), 0.0, spin_step(p));
        else set_cannon_angle(p, turn_toward_angle(a, p.base_angle, cannon_follow_turn));
        return;
    }
    if (p.phase == 1) {
        set_cannon_angle(p, turn_toward_angle(a, p.base_angle, cannon_aim_turn));
        // After 33 aiming frames the cannon enters the beam's warning phase with a slow sweep
        // acceleration of 0.1.
        if (++p.work_i[1] >= cannon_aim_frames) {
            // the count restarts: the warning line glows while it is 0
            p.work_i[1] = 0;
            p.phase = cannon_beam.warning_phase;
            spin(p) = 0;
            spin_step(p) = cannon_sweep_acceleration;
            spin_goal(p) = 0;
        }
        return;
    }
    // Before the beam phase the sweep direction is chosen. d is the cannon angle minus the player
    // angle, wrapped into -512..512. For example, 500 against 600 gives -100, so the goal is +1.28
    // and the sweep turns toward the player.
    if (p.phase > cannon_beam.beam_phase) {
        double d = p.base_angle - a;
        if (d > 512) d -= 1024;
        if (d < -512) d += 1024;
        spin_goal(p) = d < 0 ? cannon_sweep_speed : -cannon_sweep_speed;
    } else {
        // During the beam, spin accelerates toward the goal and is added to the angle each frame.
        spin(p) = step_toward(spin(p), spin_goal(p), spin_step(p));
        set_cannon_angle(p, reduce_angle_double(p.base_angle + spin(p)));
    }
    count_down_bound_beam(p, cannon_beam);
}

}  // namespace

void update_boss_cannon_area4(EnemyPart& p)
{
    switch (p.state) {
    case 1: start_cannon_part(p); [[fallthrough]];
    case 2: run_cannon(p); break;
    // A finished cannon takes two frames, state 3 then 4, to reach 0.
    case 3: p.state = 4; break;
    case 4: p.state = 0; break;
    default: break;
    }
}

// Emitters ------------------------------------------------------------------

namespace {

constexpr double emitter_rough_radius = 16;
constexpr double emitter_speed = 3.0, emitter_margin = 64, emitter_muzzle_back = 12, emitter_recoil = 8;

}  // namespace

void update_boss_emitter_area4(EnemyPart& p)
{
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = emitter_rough_radius;
        p.back_brightness = 255;
        p.hp = -1;
        p.base_angle = p.angle = 512;
    }
    place_part_with_recoil(p);
    if (p.phase != 1) return;
    // Emitters above the body fire kind 22, and those below fire kind 23.
    int kind = p.offset_y < 0 ? 22 : 23;
    spawn_enemy_bullet(kind, 1, 0, 0, 0, p.x - emitter_muzzle_back, p.y, emitter_speed, p.base_angle, emitter_margin,
                       0);
    p.recoil = emitter_recoil;
    // The core's fire_emitter sets phase 1; returning it to 0 makes each request one shot.
    p.phase = 0;
}

