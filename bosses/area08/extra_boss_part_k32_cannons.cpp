// The extra boss's drop gun (part kind 32, frame 9), the second conductor,
// and its beam cannon (frame 8). The drop gun decides every few frames
// between its own shot, the beam and nothing, in a cycle of seven.
#include "bosses/area08/extra_boss_roles.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// Base passed to scaled_interval, with factor 0, both when the gun starts and after every
// decision.
constexpr int drop_interval = 75;
constexpr double drop_rough_radius = 16;
// Starting value of turn: the first four decisions only count up from -4 to 0 and fire nothing.
constexpr int silent_decisions = -4;
// Turns 0-2 fire the drop shot, turn 5 sets the beam cannon aiming, and turns 3, 4 and 6 do
// nothing. After 6 the count wraps to 0, so each seven decisions bring three shots and one beam.
constexpr int cycle = 7, beam_turn = 5, last_shot_turn = 2;
constexpr short drop_base_left = 384, drop_base_right = 128;   // down and forward
constexpr int drop_bullet_kind = 23;
constexpr double drop_speed = 1.6, drop_margin = 128, drop_muzzle = 13, drop_recoil = 6;
// Added to angle while facing left but never to base_angle, which the muzzle and the shot use.
constexpr short picture_turn_left = 512;

constexpr double cannon_rough_radius = 32;
// The cannon's rate settles toward 0.8 while idle and 0.4 while firing, moving 0.8/64 = 0.0125 a
// frame. From 0 it needs 64 frames to reach 0.8, and from 0.8 it needs 32 frames to fall to 0.4.
constexpr double turn_limit = 0.8, firing_turn = 0.4, turn_rate_step = 1.0 / 64;
constexpr short arc_left_start = 256, arc_left_end = 768;
constexpr short behind_left = 512, behind_right = 0;
constexpr short aiming = 1;
constexpr int aim_frames = 32;
constexpr BoundBeam cannon_beam = {240, 140, 89, 21.0, 40};

int& turn(EnemyPart& p) { return p.work_i[0]; }
int& aimed_frames(EnemyPart& p) { return p.work_i[1]; }
double& limit(EnemyPart& p) { return p.work_d[0]; }
double& turn_rate(EnemyPart& p) { return p.work_d[1]; }

bool faces_left(const EnemyPart& p) { return p.facing == 0; }

void decide(EnemyPart& g)
{
    // Decides only on frames the fire clock lets through; the held test uses the gun's y shifted
    // by its hit offset.
    if (!run_fire_clock(g, x8_conductor_held(g, g.y + g.hit_offset_y))) return;
    g.interval = scaled_interval(drop_interval, 0);
    int t = turn(g);
    if (t >= 0 && t <= last_shot_turn) {
        g.phase = 1;
        g.counter = 0;
    } else if (t == beam_turn) {
        if (EnemyPart* cannon = x8_beam_cannon(*g.owner)) cannon->phase = aiming;
    }
    // Negative turns climb to 0 without wrapping; from 0 on the count wraps at 7, so 6 becomes 0.
    turn(g) = t < 0 ? t + 1 : (t + 1) % cycle;
}

// Spawns one bullet 13 out along base_angle and moving along it, then drops the phase back to 0,
// so each shot set by decide fires once, on that same frame.
void fire_drop(EnemyPart& g)
{
    // The tables take the truncated angle; the bullet gets base_angle unrounded.
    int a = truncated_angle(g.base_angle);
    spawn_enemy_bullet(drop_bullet_kind, 1, 0, 0, 0, g.x + drop_muzzle * cos_table[a], g.y + drop_muzzle * sin_table[a],
                       drop_speed, g.base_angle, drop_margin, 0);
    g.recoil = drop_recoil;
    g.phase = 0;
}

// While the player's x lies behind the cannon's facing (to the right when facing left), returns
// 512 facing left or 0 facing right. Otherwise returns the angle to the player clamped to an arc,
// 256 to 768 facing left and reversed facing right, with the owner's angle also passed in.
double cannon_aim(const EnemyPart& c)
{
    double tx = player_target_x();
    if (faces_left(c) ? tx > c.x : tx < c.x) return faces_left(c) ? behind_left : behind_right;
    double a = angle_to_point(c.x, c.y, tx, player_target_y());
    short start = faces_left(c) ? arc_left_start : arc_left_end;
    short end = faces_left(c) ? arc_left_end : arc_left_start;
    return clamp_angle_to_arc(start, end, c.owner->angle, a);
}

// Phase 1 counts 32 aiming frames, then clears the countdown and hands over to the beam's warning
// phase. Phases above 1 run through count_down_bound_beam, and phase 0 or below does nothing here.
void run_cannon_phase(EnemyPart& c)
{
    if (c.phase == aiming) {
        if (++aimed_frames(c) >= aim_frames) {
            c.countdown = 0;
            c.phase = cannon_beam.warning_phase;
            aimed_frames(c) = 0;
        }
        return;
    }
    if (c.phase > aiming) count_down_bound_beam(c, cannon_beam);
}

// While aiming (phase 1) the rate holds. Idle phases also clear the aiming count, so the next aim
// starts from 0.
void step_turn_rate(EnemyPart& c)
{
    double step = limit(c) * turn_rate_step;
    if (c.phase > aiming) {
        turn_rate(c) = step_toward(turn_rate(c), firing_turn, step);
    } else if (c.phase <= 0) {
        turn_rate(c) = step_toward(turn_rate(c), limit(c), step);
        aimed_frames(c) = 0;
    }
}

}  // namespace

// State 1 sets up and runs on that same frame, state 3 clears the part at once, and only state 2
// acts.
void update_x8_drop_gun(EnemyPart& g)
{
    if (g.state == 1) {
        g.state = 2;
        g.rough_radius = drop_rough_radius;
        g.interval = scaled_interval(drop_interval, 0);
        g.counter = 0;
        turn(g) = silent_decisions;
        g.pose_angle = static_cast<short>(truncated_angle(g.angle));
    }
    if (g.state == 3) {
        g.state = 0;
        return;
    }
    if (g.state != 2) return;
    mount_area_gun(g, false);
    g.base_angle = faces_left(g) ? drop_base_left : drop_base_right;
    // decide may set phase 1, so the shot fires on the decision frame. It may also set the cannon
    // aiming, which the busy test below then sees at once.
    decide(g);
    if (g.phase > 0) fire_drop(g);
    // Cleared on every frame the cannon's phase is above 0.
    if (x8_is_busy(x8_beam_cannon(*g.owner))) g.countdown = 0;
    g.angle = reduce_angle_double(g.base_angle + (faces_left(g) ? picture_turn_left : 0));
}

void update_x8_beam_cannon(EnemyPart& c)
{
    switch (c.state) {
    case 1:
        c.state = 2;
        c.rough_radius = cannon_rough_radius;
        c.counter = c.countdown = 0;
        limit(c) = turn_limit;
        turn_rate(c) = 0;
        c.pose_angle = static_cast<short>(truncated_angle(c.angle));
        // Falls through, so the first frame already aims and turns.
        [[fallthrough]];
    case 2: {
        mount_area_gun(c, false);
        // Aim is taken before the phase runs, and the rate is stepped after it, so the turn uses a
        // rate that already reflects this frame's phase.
        double aim = cannon_aim(c);
        run_cannon_phase(c);
        step_turn_rate(c);
        c.base_angle = turn_toward_angle(aim, c.base_angle, turn_rate(c));
        c.angle = reduce_angle_double(c.base_angle + (faces_left(c) ? picture_turn_left : 0));
        break;
    }
    // The cannon takes two frames to clear (3, then 4, then 0), while the drop gun takes one.
    case 3: c.state = 4; break;
    case 4: c.state = 0; break;
    default: break;
    }
}
