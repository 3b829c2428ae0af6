// The area-4 mid-boss's arm (part kind 33): the arm base and the weapon on
// it (beam arm, stream arm or drone launcher with its cap).
#include <cmath>

#include "bosses/area04/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_mounts.h"

namespace {

constexpr double base_reach = 320;
constexpr double base_turn = 3.2;
constexpr double aim_turn = 8, idle_turn_beam = 3.2, follow_turn = 0.4;
constexpr int aim_frames = 33;
constexpr BoundBeam arm_beam = {240, 140, 89, 42.0, 56};

constexpr double stream_kick = 1;
constexpr int stream_fast_turn_until = 32, stream_fire_after = 48;
constexpr double stream_turn_late = 4;
constexpr int stream_shots = 15, stream_end = 16;
constexpr double stream_muzzle = 32, stream_speed = 3.6, stream_speed_loss = 0.1, stream_margin = 512;
constexpr double stream_offset_step = 48, stream_offset_edge = 96, stream_recoil = 8;

constexpr int launcher_open_from = 16;


bool faces_left(const Enemy& o) { return o.facing == 0; }

double idle_aim(const Enemy& o) { return faces_left(o) ? 384 : 128; }

// Arm base ------------------------------------------------------------------

void update_arm_base(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    p.facing = o.facing;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    bool left = p.facing < 128;
    // The base targets the weapon's angle, written into work_d[0] at 812, offset by 320; for
    // example, a weapon at 512 facing left targets 192.
    double target = left ? p.work_d[0] - base_reach : p.work_d[0] + base_reach;
    p.base_angle = turn_toward_angle(reduce_angle_double(target), p.base_angle, base_turn);
    // The result is kept within an arc that depends on the side and is relative to the owner's
    // angle.
    p.base_angle = left ? clamp_angle_to_arc(64, 320, o.angle, p.base_angle)
                        : clamp_angle_to_arc(192, 448, o.angle, p.base_angle);
    // For facings 0 and 1 the drawn angle is turned half a turn.
    p.angle = p.facing <= 1 ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

// Beam arm ------------------------------------------------------------------

double beam_aim(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    // With the robot behind, the beam points straight ahead: 512 facing left, 0 facing right.
    if (!is_player_in_front_of_part(p)) return faces_left(o) ? 512 : 0;
    double a = angle_to_point(p.x, p.y + p.hit_offset_y, player_target_x(), player_target_y());
    // Aims are clamped to the forward arc on each side: 384-640 facing left, 896-1152 facing
    // right.
    return faces_left(o) ? clamp_angle_to_arc(384, 640, 0, a) : clamp_angle_to_arc(896, 1152, 0, a);
}

void run_beam_arm(EnemyPart& p)
{
    if (p.phase <= 0) {
        p.base_angle = turn_toward_angle(idle_aim(*p.owner), p.base_angle, idle_turn_beam);
        return;
    }
    double aim = beam_aim(p);
    // Phase 1 aims quickly for 33 frames, then hands over to the bound-beam countdown at its
    // warning phase.
    if (p.phase == 1) {
        if (p.counter == 0) p.work_i[1] = 0;
        p.base_angle = turn_toward_angle(aim, p.base_angle, aim_turn);
        if (++p.counter >= aim_frames) {
            p.counter = 0;
            p.phase = arm_beam.warning_phase;
        }
        return;
    }
    // While the beam runs, it tracks the robot only slowly.
    p.base_angle = turn_toward_angle(aim, p.base_angle, follow_turn);
    count_down_bound_beam(p, arm_beam);
}

// Stream arm ----------------------------------------------------------------

double stream_aim(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    double tx = player_target_x(), ty = player_target_y();
    if (!is_player_in_front_of_part(p)) {
        // With the robot behind, the stream picks one of two fixed angles, depending on whether
        // the robot is below the arm.
        bool lower = ty > p.y;
        if (faces_left(o)) return lower ? 384 : 512;
        return lower ? 128 : 0;
    }
    // The aim is taken from a point 1 to the side along the arm, not from its centre.
    double side = faces_left(o) ? -stream_kick : stream_kick;
    double ox = rotated_offset_x(p.x, 0, side, p.base_angle);
    double oy = rotated_offset_y(p.y + p.hit_offset_y, 0, side, p.base_angle);
    double a = angle_to_point(ox, oy, tx, ty);
    return faces_left(o) ? clamp_angle_to_arc(384, 768, 0, a) : clamp_angle_to_arc(768, 1152, 0, a);
}

void run_stream_arm(EnemyPart& p)
{
    if (p.phase <= 0) {
        p.base_angle = turn_toward_angle(idle_aim(*p.owner), p.base_angle, aim_turn);
        return;
    }
    double aim = stream_aim(p);
    ++p.phase;
    // The arm turns at 8 for the first 32 phases and at 4 after.
    p.base_angle = turn_toward_angle(aim, p.base_angle, p.phase <= stream_fast_turn_until ? aim_turn : stream_turn_late);
    // For example, difficulty 3 gives a shot every 7 phases.
    int beat = 13 - 2 * difficulty;
    // a beat of 0 or below (a difficulty past ULTRA) never comes
    if (p.phase > stream_fire_after && beat > 0 && p.phase % beat == 0) {
        ++p.counter;
        if (p.counter <= stream_shots) {
            // work_d[0] sweeps by 48 per shot and bounces at ±96: 0, 48, 96, 48, 0, -48, -96 and
            // so on; work_i[0] picks the side.
            double a = p.base_angle + p.work_i[0] * p.work_d[0];
            double mx = rotated_offset_x(p.x, stream_muzzle, 0, p.base_angle);
            double my = rotated_offset_y(p.y, stream_muzzle, 0, p.base_angle);
            // Each shot is 0.1 slower than the one before, so the 15th leaves at 3.6 - 1.5 = 2.1.
            spawn_enemy_bullet(0, 1, 0, 0, 0, mx, my, stream_speed - stream_speed_loss * p.counter,
                               reduce_angle_double(a), stream_margin, 0);
            p.work_d[0] += p.work_d[1];
            if (p.work_d[0] >= stream_offset_edge) p.work_d[1] = -std::fabs(p.work_d[1]);
            if (p.work_d[0] <= -stream_offset_edge) p.work_d[1] = std::fabs(p.work_d[1]);
            p.recoil = stream_recoil;
        }
    }
    if (!is_player_in_front_of_part(p)) p.counter = stream_end;
    // The turn ends on the 16th beat, just after the 15 shots, or at once when the robot is
    // behind; the next turn sweeps from the other side.
    if (p.counter >= stream_end) {
        p.phase = 0;
        p.counter = 0;
        p.work_i[0] = -p.work_i[0];
    }
}

// Launcher ------------------------------------------------------------------

void run_launcher(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    double target = idle_aim(o);
    // The launch-done phase resets the launcher to idle on the next update.
    if (p.phase >= a4_launch_done) {
        p.phase = 0;
    } else if (p.phase >= 1) {
        target = faces_left(o) ? 512 : 0;
        ++p.phase;
        EnemyPart* hatch = listed_part(o, 1, a4_hatch_index);
        // The hatch opens only from phase 16, once the launcher points exactly straight ahead and
        // the hatch is idle.
        if (p.phase >= launcher_open_from && p.base_angle == target && hatch && hatch->phase == 0) hatch->phase = 1;
    }
    p.base_angle = turn_toward_angle(target, p.base_angle, aim_turn);
}

void start_arm(EnemyPart& p)
{
    p.state = 2;
    if (p.frame == a4_stream_arm_frame) {
        // The stream arm starts its sweep at offset 0, moving by +48 per shot.
        p.work_i[0] = 1;
        p.work_d[0] = 0;
        p.work_d[1] = stream_offset_step;
        p.counter = 0;
    }
}

void update_arm_weapon(EnemyPart& p)
{
    Enemy& o = *p.owner;
    mount_area_gun(p, true);   // on the arm base
    if (p.frame == a4_beam_arm_frame) run_beam_arm(p);
    else if (p.frame == a4_stream_arm_frame) run_stream_arm(p);
    else run_launcher(p);
    // The stream arm is mirrored only for facing 0; the other weapons are mirrored for facings 0
    // and 1.
    bool mirrored = p.frame == a4_stream_arm_frame ? p.facing == 0 : p.facing <= 1;
    p.angle = mirrored ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
    // This hands the weapon's angle to the arm base, which aims from it at 687 on its next update.
    if (EnemyPart* base = listed_part(o, 1, a4_arm_base_index)) base->work_d[0] = p.base_angle;
}

void update_cap(EnemyPart& p)
{
    p.facing = p.owner->facing;
    place_part_on_parent(p);
    // The cap copies its parent's drawn angle, so it turns with the launcher.
    if (p.parent_part) p.angle = p.parent_part->angle;
}

}  // namespace

void update_midboss_part_k33_area4(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    // Stopping takes two updates: state 3 moves to 4, and 4 clears to 0.
    if (p.state == 3) {
        p.state = 4;
        return;
    }
    if (p.state >= 4) {
        p.state = 0;
        return;
    }
    if (p.state == 1) start_arm(p);
    if (p.frame == a4_arm_base_frame) update_arm_base(p);
    else if (p.frame == a4_cap_frame) update_cap(p);
    else update_arm_weapon(p);
}
