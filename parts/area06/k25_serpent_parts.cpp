// Part kind 25 of area 6: the leaper, a serpent of ten links, a head and
// ten joints. The joints fly it up out of the liquid and round its turning
// circle; on the crest the head lobs a fan of seven shots at the remembered
// aim while the body sways; the links hang between the joints.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short head_index = 10;
constexpr short first_joint = 11, last_joint = 20;
constexpr int first_jaw_frame = 8, open_jaw_frame = 15;
constexpr int jaw_beat = 3;

// the serpent's own phases
constexpr short rising_to_crest = 10, crest = 11, leaving_crest = 12;
constexpr double leaving_heading = 256;

constexpr double up = 768;
constexpr double muzzle_reach = 15;
constexpr int attack_base = 16;
constexpr int shot_step_base = 8;
constexpr double launch_speed = 4.5;
constexpr double lob_gravity = 0.05625;
constexpr double idle_turn = 8, aim_turn = 6.4;
constexpr int aim_settle = 8;          // attack phases before the shots may start
constexpr int shot_lead_in = 16;       // on-aim frames before the first shot
constexpr int shots = 7;
constexpr int shot_kind = 13;
constexpr double shot_margin = 256;
constexpr double shot_recoil = 6.0;
constexpr int fan_offset[shots] = {-90, -60, -30, 0, 30, 60, 90};   // owner facing 0; mirrored at 255

// the joints' own phases in flight
constexpr short hanging = -1, climbing = 0, turning = 1, level = 2;
constexpr double liquid_clearance = 96;
constexpr double circle_unit = 16;
constexpr double sway_x[last_joint - first_joint + 1] = {32, 40, 36, 24, 16, 8, 4, 2, 1, 0.5};
constexpr double sway_y[last_joint - first_joint + 1] = {-4, -2, -1, -4, -2, -2, -2, -2, -2, -2};
constexpr double sway_out_share = 1.0 / 64, sway_back_share = 1.0 / 32;

double drawn_turn(const Enemy& o) { return o.facing == 0 ? 512 : 0; }

void start_part(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = 32;
    p.hit_radius[0] = 8;
    p.hit_x[0] = 0;
    p.hit_y[0] = 0;
    p.collision_class = 2;
    p.damage_mode = 0;
    p.back_brightness = 255;
}

// ---------------------------------------------------------------- head

double lob_toward_target(const EnemyPart& p, double mx, double my)
{
    short a = lob_angle_to_point(p.work_d[0], p.work_d[1], mx, 0, my, lob_gravity, launch_speed);
    double c = p.owner->facing == 0 ? clamp_angle_to_arc(384, 736, 0, a) : clamp_angle_to_arc(800, 1152, 0, a);
    return static_cast<int>(c);
}

void end_crest(Enemy& o)
{
    o.phase = leaving_crest;
    o.heading = leaving_heading;
}

void fire_fan_shot(EnemyPart& p, double mx, double my)
{
    int offset = fan_offset[p.counter - 1];
    if (p.owner->facing != 0) offset = -offset;
    spawn_enemy_bullet(shot_kind, 1, 1, 0, 0, mx, my, p.work_d[2], reduce_angle_double(p.work_i[1] + offset),
                       shot_margin, 0);
    p.recoil = shot_recoil;
}

void run_head_attack(EnemyPart& p, double mx, double my)
{
    ++p.phase;
    p.countdown = 0;
    if (p.frame < open_jaw_frame && p.phase % jaw_beat == 0) ++p.frame;
    p.base_angle = turn_toward_angle(p.work_i[1], p.base_angle, aim_turn);
    if (p.phase < aim_settle || p.base_angle != p.work_i[1]) return;
    ++p.work_i[0];
    if (p.work_i[0] <= shot_lead_in || p.work_i[0] % scaled_interval(shot_step_base, 2) != 0) return;
    ++p.counter;
    if (p.counter <= shots) fire_fan_shot(p, mx, my);
    if (p.counter == shots + 1) p.phase = 0;
}

// the jaw closes; once shut, the serpent leaves its crest
void close_jaw(EnemyPart& p)
{
    p.base_angle = turn_toward_angle(up, p.base_angle, idle_turn);
    if (p.frame <= first_jaw_frame) return;
    p.countdown = 0;
    if (p.age % jaw_beat == 0 && --p.frame == first_jaw_frame) end_crest(*p.owner);
}

void update_head(EnemyPart& p)
{
    Enemy& o = *p.owner;
    place_part_on_owner(p);
    int b = truncated_angle(p.base_angle);
    double mx = p.x + muzzle_reach * cos_table[b];
    double my = p.y + p.hit_offset_y + muzzle_reach * sin_table[b];
    if (o.phase != crest) {
        p.countdown = 0;
        if (o.phase == rising_to_crest) p.base_angle = up;
    } else {
        bool can_fire = player.destroyed_timer == 0 && is_player_in_front_of_part(p) && o.appear_phase == 0 &&
                        !is_outside_view(mx, my, 0, 1.0);
        if (can_fire) {
            // the count starts at 0 on the crest and an attack or an open jaw
            // holds it there, so it never stands past the wait
            if (run_fire_clock(p.countdown, scaled_interval(attack_base, 2), false)) {
                p.work_d[2] = launch_speed;
                p.phase = 1;
                p.counter = 0;
                p.work_i[0] = 0;
                p.work_i[1] = static_cast<int>(lob_toward_target(p, mx, my));
            }
        } else if (p.phase == 0) {
            // a robot behind it or out of reach ends the crest at once
            end_crest(o);
        }
    }
    if (p.phase == 0) {
        // the aim is remembered up to the start of an attack
        p.work_d[0] = player_target_x();
        p.work_d[1] = player_target_y();
        p.work_d[2] = 0;
        close_jaw(p);
    } else if (p.phase < 0) {
        close_jaw(p);
    } else {
        run_head_attack(p, mx, my);
    }
    p.angle = o.phase >= rising_to_crest ? reduce_angle_double(p.base_angle + drawn_turn(o)) : o.angle;
    // the head drives the body's picture and turn
    o.frame = static_cast<short>(p.frame - first_jaw_frame);
    o.facing = p.facing;
    o.angle = static_cast<short>(static_cast<int>(p.angle));
}

// ---------------------------------------------------------------- joints

void fly_joint(EnemyPart& j, const EnemyPart& parent)
{
    const Enemy& o = *j.owner;
    int b = truncated_angle(j.base_angle);
    j.work_d[0] = cos_table[b] * o.work_d4;
    j.work_d[1] = sin_table[b] * o.work_d4;
    if (j.phase == hanging) j.phase = climbing;
    if (j.phase == climbing) {
        j.x = parent.x;
        j.base_angle = up;
        if (j.y <= map_height * 16 + j.rough_radius - liquid_clearance) j.phase = turning;
    } else if (j.phase == turning) {
        // the serpent keeps its turning circle in its first link
        const EnemyPart* link0 = listed_part(o, 0, 0);
        if (link0) {
            double cx = link0->work_d[0], cy = link0->work_d[1];
            double r = circle_unit * link0->counter;
            int a = angle_to_point(cx, cy, j.x, j.y);
            j.x = cx + r * cos_table[a];
            j.y = cy + r * sin_table[a];
            double before = j.base_angle;
            double after = reduce_angle_double(o.facing == 0 ? a - 256 : a + 256);
            j.base_angle = after;
            // levelled off at the top of the circle
            if ((before > 128 && before < 256 && after >= 256) || (before > 256 && before < 384 && after <= 256)) {
                j.base_angle = 256;
                j.phase = level;
            }
        }
    }
    j.x += j.work_d[0];
    j.y += j.work_d[1];
}

void sway_joint(EnemyPart& j, const EnemyPart& parent)
{
    const Enemy& o = *j.owner;
    int k = j.list_index - first_joint;
    if (o.phase == rising_to_crest) {
        j.work_d[0] = 0;
        j.work_d[1] = 0;
        j.work_d[2] = o.facing == 255 ? -sway_x[k] : sway_x[k];
        j.work_d[3] = sway_y[k];
    } else if (o.phase == crest) {
        j.work_d[0] = step_toward(j.work_d[0], j.work_d[2], std::fabs(j.work_d[2]) * sway_out_share);
        j.work_d[1] = step_toward(j.work_d[1], j.work_d[3], std::fabs(j.work_d[3]) * sway_out_share);
    } else {
        j.work_d[0] = step_toward(j.work_d[0], 0.0, std::fabs(j.work_d[2]) * sway_back_share);
        j.work_d[1] = step_toward(j.work_d[1], 0.0, std::fabs(j.work_d[3]) * sway_back_share);
    }
    j.x = o.x + j.work_d[0];
    j.y = parent.y + j.offset_x + j.work_d[1];
}

// the link between this joint and the entry before it hangs halfway
void hang_link(const EnemyPart& j)
{
    const Enemy& o = *j.owner;
    EnemyPart* link = listed_part(o, 0, j.list_index - first_joint);
    const EnemyPart* before = listed_part(o, 0, j.list_index - 1);
    if (!link || !before) return;
    link->x = (j.x + before->x) / 2;
    link->y = (j.y + before->y) / 2;
    link->angle = reduce_angle_double(angle_to_point(j.x, j.y, before->x, before->y) + drawn_turn(o));
}

void update_joint(EnemyPart& j)
{
    const Enemy& o = *j.owner;
    if (!j.parent_part) return;
    const EnemyPart& parent = *j.parent_part;
    if (o.phase < 0) {
        // hanging in a column under the head until the leap
        place_part_on_parent(j);
        j.phase = hanging;
        j.x = parent.x;
        j.y = parent.y + j.offset_x;
        j.base_angle = up;
    } else if (o.phase < rising_to_crest) {
        fly_joint(j, parent);
    } else {
        sway_joint(j, parent);
    }
    j.angle = truncated_angle(reduce_angle_double(j.base_angle + drawn_turn(o)));
    hang_link(j);
}

}  // namespace

void update_part_k25_area6(EnemyPart& p)
{
    if (!p.owner) return;
    Enemy& o = *p.owner;
    if (p.state == 1) start_part(p);
    if (p.state == 3) {
        explode_small_std2(1, p.x, p.y);
        p.state = 4;
        p.x = o.x;
        p.y = o.y;
        return;
    }
    if (p.state >= 4) {
        // it follows the serpent's state, so a dying serpent bursts on every other frame
        p.state = o.state;
        p.x = o.x;
        p.y = o.y;
        return;
    }
    if (p.state != 2) return;
    p.facing = o.facing;
    if (p.list_index < head_index) {
        place_part_on_owner(p);
        p.angle = o.angle;
    } else if (p.list_index == head_index) {
        update_head(p);
    } else if (p.list_index <= last_joint) {
        update_joint(p);
    }
}
