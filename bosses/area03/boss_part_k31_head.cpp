// The area-3 boss's part kind 31: the head at the end of the neck (the
// only weak point, open only while its face plate is), the nine neck
// segments the head lays out between the body and itself, and the face
// plate. The head climbs, follows the robot's height, fires its burst or
// the hatch spray, withdraws and returns; it breaks the tiles it passes.
#include <algorithm>
#include <cmath>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

using namespace boss3;

namespace {

// Hit points on difficulties below ultra; ultra starts the head with head_hp_ultra instead.
constexpr int head_hp = 8250;
constexpr int head_hp_ultra = 13200;
// On ultra, once the head's hp is at or below this, run_head sets state 3 that same frame and the
// core is released with the hp left.
constexpr int core_release_hp = 6600;
constexpr short head_radius = 27;
constexpr short segment_radius = 15;
constexpr double small_rough_radius = 32;
constexpr double face_rough_radius = 48;
constexpr int target_marker_event = 3;
constexpr int pointer_event = 8;
constexpr short pointer_radius = 64;

constexpr double neck_base_y = 96;        // the neck leaves the body this far below its centre
// Sideways bend per segment, from the body end to the head end, scaled in lay_out_neck by the
// head's bulge; the biggest factors sit at segments 6 to 8, so the neck bows most near the head.
constexpr double neck_bend[neck_segments] = {0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 4.4, 4.8, 3.2};
constexpr short tile_reach = 38;          // half size of the square of tiles the head breaks
constexpr int segment_pulse_step = 16;
constexpr double segment_pulse = 10;
// For their first two frames of age the segments snap to the owner; after that only lay_out_neck
// moves them.
constexpr int placed_on_body_frames = 2;

constexpr double map_top = 16;            // the height the head climbs to
constexpr double follow_floor = 80;       // the head stays below world y 80
constexpr double follow_ceiling = -32;    // and at least 32 px above the body's centre
// Reach target while a burst withdraws; a spray withdraws to rest_reach instead.
constexpr double withdrawn_reach = -32;
constexpr double climb_speed_base = 8;
constexpr double near_reach = 16;
// reach_step's floor: within near_reach of the target the step shrinks with the distance but never
// below this, so the reach still arrives.
constexpr double slowest_reach = 0.02;
constexpr double near_share = 0.0625;
constexpr double follow_step = 3.2, reach_accel = 0.8;
constexpr double return_speed = 6.4, return_accel = 0.2;
constexpr double full_bulge = 8, bulge_step = 0.1;
constexpr double wobble_turn = 8;
constexpr double wobble_x_share = 0.5;
// The face moves one frame per three frames of age, so face_closed 2 to face_open 9 takes 7 steps,
// about 21 frames.
constexpr int face_every = 3;
constexpr int climb_frames = 64;
constexpr int spray_wait = 32;

constexpr int burst_shots = 8;
constexpr int spray_shots = 32, spray_shots_ultra = 64;
constexpr int spray_bullet = 23;
constexpr double spray_from_y = 48;
// Spray angles are drawn from 672 to 864 on the 1024-step circle, centred on 768, the value of
// straight_up.
constexpr int spray_arc = 193, spray_first_angle = 672;
// The drawn speed is fabs(r * 8 / 10000 - 4) + 4 for r in 0..9999, so it lies between 4 and 8: r =
// 0 gives 8, r = 5000 gives 4.
constexpr double spray_speed_least = 4, spray_speed_spread = 8;

constexpr short upper_half_start = 512, upper_half_end = 1024;
// This arc wraps past 1024 back to 128.
constexpr short allowed_start = 384, allowed_end = 128;   // everything but the lower quarter
constexpr double aim_turn = 8;
constexpr short straight_up = 768;

// May return null; every caller checks before touching the face.
EnemyPart* face_of(const Enemy& body) { return listed_part(body, 0, face_index); }

// Runs once, on the head's first state-1 frame, and moves it to state 2.
void start_head(EnemyPart& p, Enemy& body)
{
    p.state = 2;
    p.hp = p.hp_max = difficulty == ultra ? head_hp_ultra : head_hp;
    p.score_value = boss_score_value(p.hp_max);
    p.collision_class = 2;
    p.damage_mode = 2;
    p.hit_radius[0] = head_radius;
    p.hit_x[0] = 0;
    p.hit_y[0] = 0;
    p.rough_radius = small_rough_radius;
    p.phase = head_resting;
    p.counter = 0;
    p.countdown = 0;
    p.work_i[0] = 0;
    for (double& w : p.work_d) w = 0;
    // The reach starts from wherever the head was placed, so the first follow step does not make
    // it jump.
    p.reach = p.offset_y;
    p.back_brightness = 255;
    spawn_stage_event(target_marker_event, 0, 0, 0, &body, &p, 0, 0);
    spawn_stage_event(pointer_event, 0, 0, 0, &body, &p, pointer_radius, 0);
}

// Segment i sits at (i + 1) / 10 of the line from the neck base, neck_base_y below the body's
// centre, to the head: segment 0 at 10%, segment 8 at 90%. With a head 200 px above the base,
// segment 4 is 100 px up. Each x is then pushed sideways by cos(head angle) * bulge *
// neck_bend[i]; with no bulge the neck is straight. Segments that are missing or not yet started
// are skipped, leaving gaps.
void lay_out_neck(const EnemyPart& head, const Enemy& body)
{
    double bx = body.x, by = body.y + neck_base_y;
    double dx = head.x - bx, dy = head.y - by;
    double against_aim = cos_table[truncated_angle(head.angle)] * head.work_d[2];
    for (int i = 0; i < neck_segments; ++i) {
        EnemyPart* s = listed_part(body, 0, first_neck_index + i);
        if (!s || s->state < 2) continue;
        double share = (i + 1) / 10.0;
        s->x = bx + share * dx - against_aim * neck_bend[i];
        s->y = by + share * dy;
    }
}

double reach_step(double distance, double top)
{
    // Example with top 3.2: at distance 10 the step is 10 * 3.2 * 0.0625 = 2; at distance 0.05 it
    // would be 0.01, so 0.02 is used.
    if (distance < near_reach) return std::max(slowest_reach, distance * top * near_share);
    return top;
}

// The follow and the withdrawal: the reach speed eases toward the step and
// the reach moves toward the target by it.
void follow(EnemyPart& p, double target)
{
    // work_d[0] is the current reach speed; it eases by at most 0.8 per frame toward reach_step's
    // value (at most 3.2).
    p.work_d[0] = step_toward(p.work_d[0], reach_step(std::fabs(p.reach - target), follow_step), reach_accel);
    p.reach = step_toward(p.reach, target, p.work_d[0]);
}

void step_face(EnemyPart& face, short to)
{
    // Never passes to: it stops once the frame equals the target.
    if (face.frame != to && face.age % face_every == 0) face.frame += face.frame < to ? 1 : -1;
}

void extend(EnemyPart& p, const Enemy& body, int pattern)
{
    // A burst climbs to the reach that puts the head at world y map_top; a spray only goes to
    // rest_reach and opens on this same frame.
    double target = pattern == spray_pattern ? rest_reach : map_top - body.y;
    double top = balance_speed(climb_speed_base);
    p.reach = step_toward(p.reach, target, reach_step(std::fabs(p.reach - target), top));
    // Frames spent climbing; the resting case resets it to 0.
    ++p.work_i[0];
    if (p.work_i[0] >= scaled_interval(climb_frames, 2) || pattern == spray_pattern) {
        p.phase = head_opening;
        // The follow speed restarts from 0 so the following does not start at the climb speed.
        p.work_d[0] = 0;
    }
}

void open_and_fire(EnemyPart& p, const Enemy& body, EnemyPart* face, int pattern)
{
    double target = rest_reach;
    if (pattern != spray_pattern) {
        // Example, body.y 200: a robot at y 40 gives t = -160, raised to -120 by the floor, so the
        // head stops at world y 80; a robot at y 190 gives t = -10, then the ceiling makes it -32.
        double t = player_target_y() - body.y;
        t = std::max(t, follow_floor - body.y);
        target = std::min(t, follow_ceiling);
    }
    follow(p, target);
    // The bulge grows 0.1 per frame up to 8, which takes 80 frames.
    p.work_d[2] = step_toward(p.work_d[2], full_bulge, bulge_step);
    if (face) {
        step_face(*face, face_open);
        // Firing starts when the face is fully open, with the countdown reset to 0.
        if (p.phase == head_opening && face->frame >= face_open) {
            p.countdown = 0;
            p.phase = head_firing;
        }
    }
    // A spray starts firing at once, face or no face, with its countdown preset; the face check
    // above runs first and wins when the face is already open.
    if (pattern == spray_pattern && p.phase == head_opening) {
        p.phase = head_firing;
        p.countdown = scaled_interval(spray_wait, 2);
    }
    // fire sets burst_over after the last shot, which ends this phase.
    if (p.counter >= burst_over) p.phase = head_withdrawing;
}

void withdraw(EnemyPart& p, EnemyPart* face, int pattern)
{
    follow(p, pattern == spray_pattern ? rest_reach : withdrawn_reach);
    if (!face) return;
    step_face(*face, face_closed);
    // A head with no face stays in this phase.
    if (face->frame <= face_closed) p.phase = head_returning;
}

void return_to_rest(EnemyPart& p)
{
    p.work_d[0] = step_toward(p.work_d[0], return_speed, return_accel);
    p.reach = step_toward(p.reach, rest_reach, p.work_d[0]);
    // The head rests only once the reach lands exactly on rest_reach; the speed eases up by 0.2
    // per frame toward 6.4.
    if (p.reach == rest_reach) p.phase = head_resting;
}

void fire(EnemyPart& p, const Enemy& body, int pattern)
{
    if (p.phase != head_firing) return;
    bool spray = pattern == spray_pattern;
    // a difficulty past INSANE from a damaged save or replay would make the period 0
    int period = spray ? 8 - difficulty : (9 - difficulty) * 5;
    // No shot until the countdown reaches (20 - difficulty) * 2, then one on each multiple of the
    // period. At difficulty 0: wait 40, period 8 (spray) or 45 (burst); at ultra 4: wait 32,
    // period 4 or 25.
    if (period <= 0 || p.countdown < (20 - difficulty) * 2 || p.countdown % period != 0) return;
    // The counter rises before the limit test, so a burst fires 8 shots and on its ninth tick sets
    // burst_over; a spray fires 32, or 64 on ultra.
    ++p.counter;
    if (spray) {
        if (p.counter > (difficulty == ultra ? spray_shots_ultra : spray_shots)) {
            p.counter = burst_over;
            return;
        }
        // order matters: replays draw the speed before the angle
        double speed = std::fabs((sys_rand() % 10000) * spray_speed_spread / 10000.0 - spray_speed_least) +
                       spray_speed_least;
        double angle = sys_rand() % spray_arc + spray_first_angle;
        spawn_enemy_bullet(spray_bullet, 1, 1, 0, 0, body.x, body.y + spray_from_y, speed, angle, bullet_margin, 0);
        return;
    }
    if (p.counter > burst_shots) {
        p.counter = burst_over;
        return;
    }
    // The aimed shot leaves gun_muzzle px along the angle aim kept last frame, since fire runs
    // before aim.
    spawn_enemy_bullet(aimed_bullet, 1, 0, 0, 0, rotated_offset_x(p.x, gun_muzzle, 0, p.base_angle),
                       rotated_offset_y(p.y, gun_muzzle, 0, p.base_angle), gun_shot_speed, p.base_angle,
                       bullet_margin, 0);
}

void aim(EnemyPart& p)
{
    // A climbing head points straight up; otherwise it aims at the robot within the upper half,
    // turns at most 8 steps per frame, then stays within the allowed arc.
    if (p.phase == head_extending) {
        p.base_angle = straight_up;
    } else {
        double a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
        a = clamp_angle_to_arc(upper_half_start, upper_half_end, 0, a);
        p.base_angle = turn_toward_angle(a, p.base_angle, aim_turn);
        p.base_angle = clamp_angle_to_arc(allowed_start, allowed_end, 0, p.base_angle);
    }
    p.angle = p.base_angle;
}

void release_core_or_fall(EnemyPart& p, Enemy& body)
{
    // The body dies and the head is removed whichever way it goes.
    body.state = enemy_dying;
    p.state = 0;
    // Below ultra the head only bursts in a huge explosion; no core is spawned.
    if (difficulty != ultra) {
        explode_huge_std2(2, p.x, p.y, 0);
        return;
    }
    explode_medium_std2(2, p.x, p.y, 0);
    // whatever is left, 0 or below too when one hit shot the head down from
    // above the release line: the core falls to its first hit then
    spawn_enemy(core_id, static_cast<short>(truncated_angle(p.angle)), p.x, p.y, -1, -1, 0, 0, 0,
                static_cast<short>(p.hp), 0);
}

// Order per frame: the damage mode from the face, placement, the neck laid out from the new place,
// tiles broken, the phase step, the bulge and wobble, the offsets, firing, aiming and the ultra
// core check. The gauge is registered on every call, the release frame included.
void run_head(EnemyPart& p, Enemy& body)
{
    if (p.state == 1) start_head(p, body);
    if (p.state == 2) {
        EnemyPart* face = face_of(body);
        // The head takes damage mode 1 only while the face is past closed; a missing face counts
        // as closed.
        p.damage_mode = face && face->frame > face_closed ? 1 : 2;
        place_part_on_owner(p);
        lay_out_neck(p, body);
        // Breaks the tiles in a square of half size 38 around the head.
        break_blocks_in_rect(tile_reach, tile_reach, p.x, p.y);
        int pattern = body.work_i1;
        switch (p.phase) {
        case head_resting:
            p.work_i[0] = 0;
            p.work_d[2] = 0;
            return_to_rest(p);
            break;
        case head_extending: extend(p, body, pattern); break;
        case head_opening:
        case head_firing: open_and_fire(p, body, face, pattern); break;
        case head_withdrawing: withdraw(p, face, pattern); break;
        default: return_to_rest(p); break;
        }
        // Outside opening and firing the bulge shrinks by 0.1 per frame back to 0.
        if (p.phase != head_opening && p.phase != head_firing)
            p.work_d[2] = step_toward(p.work_d[2], 0.0, bulge_step);
        // The wobble angle turns 8 steps per frame, one full turn every 128 frames.
        p.work_d[3] = std::fmod(p.work_d[3] + wobble_turn, 1024.0);
        int wobble = truncated_angle(p.work_d[3]);
        // Placement already ran above, so these offsets take effect on the next frame's placement.
        p.offset_y = p.reach + p.work_d[2] * sin_table[wobble];
        p.offset_x = wobble_x_share * p.work_d[2] * cos_table[wobble];
        fire(p, body, pattern);
        aim(p);
        if (difficulty == ultra && p.hp <= core_release_hp) p.state = 3;
    }
    register_boss_gauge(0, p.hp_max, p.hp, body.awake != 0, p.state == 2 && p.hp >= 0);
    if (p.state == 3) release_core_or_fall(p, body);
}

void run_neck_segment(EnemyPart& p)
{
    // A segment in state 3 bursts in a medium explosion and is removed at once.
    if (p.state == 3) {
        explode_medium_std2(2, p.x, p.y, 0);
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        // A segment starts with hp and hp_max of -1.
        p.hp = p.hp_max = -1;
        p.collision_class = 2;
        p.damage_mode = 1;
        p.hit_radius[0] = segment_radius;
        p.hit_x[0] = 0;
        p.hit_y[0] = 0;
        p.rough_radius = small_rough_radius;
        p.back_brightness = 255;
        p.angle = sys_rand() % 1024;
        p.scale_percent = 100;
        // Each segment's pulse starts a quarter turn (256) from the last by list place, so
        // neighbours swell out of step.
        p.work_d[0] = (p.list_index % 4) * 256;
    }
    if (p.state != 2) return;
    p.work_d[0] = std::fmod(p.work_d[0] + segment_pulse_step, 1024.0);
    // 16 steps per frame gives a 64-frame pulse, and the scale runs from 90 to 110 percent.
    p.scale_percent = 100 + segment_pulse * cos_table[truncated_angle(p.work_d[0])];
    // afterwards the head lays the segment out
    if (p.age < placed_on_body_frames) place_part_on_owner(p);
}

void run_face(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = face_rough_radius;
        p.back_brightness = 255;
    }
    if (p.state < 2) return;
    // The face follows its parent part, not the owner, and takes the parent's angle when it has
    // one.
    place_part_on_parent(p);
    if (p.parent_part) p.angle = p.parent_part->angle;
}

}  // namespace

void update_boss_part_k31_area3(EnemyPart& p)
{
    // every part is made by the boss; one without an owner has nothing to follow
    if (!p.owner) return;
    // The part's frame picks its role: 0 is the head, 1 a neck segment, any other value the face.
    switch (p.frame) {
    case 0: run_head(p, *p.owner); break;
    case 1: run_neck_segment(p); break;
    default: run_face(p); break;
    }
}
