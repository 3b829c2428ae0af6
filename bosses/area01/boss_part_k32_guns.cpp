// The area-1 boss's two gun mounts, the sweep gun on the back mount that
// fans bullets across the arena, and the cannon on the front mount that
// fires heavy rounds, swings down at a robot that comes too close, and
// tells the boss when it has levelled for the charge and for the unfolding.
#include "bosses/area01/boss_part_k32_guns.h"
#include "bosses/area01/boss_shared.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

using namespace boss1;

namespace {

constexpr double gun_rough_radius = 128;
constexpr double gun_side = 6;              // the barrel runs this far off the gun's axis
constexpr double shot_margin = 512;
constexpr double mount_lag = 320;
constexpr double mount_follow_step = 32, mount_settle_step = 3.2;

constexpr double sweep_muzzle = 96;
constexpr int sweep_shots = 20;
constexpr int sweep_shots_ultra = 12;
constexpr int sweep_beat_ultra = 3;
constexpr int sweep_fan_step = 48;
constexpr int sweep_fan_reach = 96;
constexpr double sweep_speed = 2.8, sweep_speed_drop = 0.1;
constexpr double sweep_recoil = 8;

constexpr int cannon_interval = 48, cannon_interval_ultra = 24, after_sweep_interval = 4;
constexpr int cannon_shots = 3;
constexpr int cannon_beat_ultra = 16;
constexpr int cannon_bullet = 11;
constexpr double cannon_muzzle = 126;
constexpr double cannon_speed = 5.0;
constexpr double cannon_recoil = 6;
constexpr double cannon_slow_aim = 1.6;
constexpr short cannon_tip_circle = 3;      // the blocks it breaks lie around this circle
constexpr short cannon_circles[4] = {-12, -44, -76, -108};
constexpr short cannon_radius = 16;
constexpr int level_steps = 8;
constexpr int folded_cannon = 6, unfolded_cannon = 5;

constexpr short swing_raise = 1000;
constexpr short swing_wind_up = 1001;
constexpr short swing_stroke = 1017;
constexpr short swing_after = 1018;
constexpr short swing_end = 1064;
constexpr double swing_reach = 124;
constexpr short swing_top = 768;
constexpr double swing_raise_step = 16, swing_stroke_step = 32;
constexpr int swing_damage_class = 5;

constexpr int se_unfold = se_boss_stage_first;

bool is_player_behind(const EnemyPart& p, const Enemy& o)
{
    double tx = player_target_x();
    return faces_left(o.facing) ? tx > p.x : tx < p.x;
}

double point_x(const EnemyPart& p, double forward, double side)
{
    return rotated_offset_x(p.x, forward, side, p.base_angle);
}

double point_y(const EnemyPart& p, double forward, double side)
{
    return rotated_offset_y(p.y + p.hit_offset_y, forward, side, p.base_angle);
}

double side_of(const Enemy& o) { return faces_left(o.facing) ? gun_side : -gun_side; }

short aim_from_gun(const EnemyPart& p, const Enemy& o)
{
    double s = side_of(o);
    return angle_to_point(point_x(p, 0, s), point_y(p, 0, s), player_target_x(), player_target_y());
}

// With the player behind, the gun points down the near side when the
// player is below it, else straight ahead.
double behind_aim(const EnemyPart& p, const Enemy& o)
{
    bool below = player_target_y() > p.y;
    if (faces_left(o.facing)) return below ? 384 : 512;
    return below ? 128 : 0;
}

void start_as_mount(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = gun_rough_radius;
    p.countdown = 0;
    if (p.brightness == 255) p.behind_when_right = 1;
    else p.behind_when_left = 1;
}

void tell_mount(EnemyPart& gun)
{
    if (gun.parent_part) gun.parent_part->work_d[0] = gun.base_angle;
}

void fire(EnemyPart& p, const Enemy& o, int kind, double muzzle, double speed, double angle)
{
    double s = side_of(o);
    spawn_enemy_bullet(kind, 1, 0, 0, 0, point_x(p, muzzle, s), point_y(p, muzzle, s), speed, angle, shot_margin, 0);
}

void end_sweep(EnemyPart& p)
{
    p.phase = 0;
    p.counter = 0;
    p.interval = -p.interval;
}

void sweep(EnemyPart& p, const Enemy& o)
{
    bool left = faces_left(o.facing);
    double aim = aim_from_gun(p, o);
    aim = left ? clamp_angle_to_arc(512, 768, 0, aim) : clamp_angle_to_arc(768, 128, 0, aim);
    if (is_player_behind(p, o)) aim = behind_aim(p, o);
    ++p.phase;
    p.countdown = 0;
    p.base_angle = turn_toward_angle(aim, p.base_angle, p.phase <= 32 ? 8 : 4);
    bool ultra_level = difficulty == ultra;
    // a difficulty past ULTRA from a damaged save or replay would make the
    // beat 0; such a gun only turns
    int beat = ultra_level ? sweep_beat_ultra : 9 - difficulty;
    if (p.phase >= 49 && beat > 0 && p.phase % beat == 0) {
        ++p.counter;
        // as the cannon's, the burst ends on the beat after its last shot, so
        // the boss sees the gun at rest again even with the robot in front
        if (p.counter > (ultra_level ? sweep_shots_ultra : sweep_shots)) {
            end_sweep(p);
            return;
        }
        double fan_angle = p.base_angle + p.interval * p.work_i[0];
        fire(p, o, 0, sweep_muzzle, sweep_speed - sweep_speed_drop * p.counter, fan_angle);
        p.recoil = sweep_recoil;
        p.work_i[0] += p.work_i[1];
        if (p.work_i[0] >= sweep_fan_reach && p.work_i[1] > 0) p.work_i[1] = -p.work_i[1];
        if (p.work_i[0] <= -sweep_fan_reach && p.work_i[1] < 0) p.work_i[1] = -p.work_i[1];
    }
    if (!is_player_in_front_of_part(p)) end_sweep(p);
}

int cannon_base_interval() { return scaled_interval(difficulty == ultra ? cannon_interval_ultra : cannon_interval, 2); }

// The cannon levels in the travel form; held level for eight frames it
// moves the boss on: out of the charge's first stretch, or out of the
// arrival into the unfolding.
void count_level_steps(EnemyPart& p, Enemy& o, double rest)
{
    if (p.base_angle != rest) return;
    if (++p.counter < level_steps) return;
    if (o.phase == travelling) {
        o.phase = ramming;
        p.frame = folded_cannon;
    } else if (o.phase == arrived) {
        request_sound(se_unfold);
        o.phase = unfolding;
        p.frame = unfolded_cannon;
    }
    p.counter = 0;
}

void trigger(EnemyPart& p, Enemy& o)
{
    bool sweep_turn = p.work_i[0] == 0;
    if (sweep_turn) {
        EnemyPart* gun = listed_part(o, 0, sweep_gun_index);
        if (gun) gun->phase = 1;
    } else {
        p.phase = 1;
        p.counter = 0;
    }
    p.work_i[0] = (p.work_i[0] + 1) % 2;
    p.interval = sweep_turn ? scaled_interval(after_sweep_interval, 2) : cannon_base_interval();
}

void cannon_burst(EnemyPart& p, const Enemy& o)
{
    bool left = faces_left(o.facing);
    double aim = aim_from_gun(p, o);
    aim = left ? clamp_angle_to_arc(512, 672, 0, aim) : clamp_angle_to_arc(800, 128, 0, aim);
    if (is_player_behind(p, o)) aim = behind_aim(p, o);
    ++p.phase;
    p.base_angle = turn_toward_angle(aim, p.base_angle, p.phase <= 32 ? 8 : cannon_slow_aim);
    // the beat is 0 only for a difficulty far past ULTRA (a damaged save or replay)
    int beat = difficulty == ultra ? cannon_beat_ultra : (12 - difficulty) * 6;
    if (p.phase >= 49 && beat > 0 && p.phase % beat == 0) {
        ++p.counter;
        if (p.counter <= cannon_shots) {
            fire(p, o, cannon_bullet, cannon_muzzle, cannon_speed, p.base_angle);
            p.recoil = cannon_recoil;
        }
    }
    if (p.counter > cannon_shots || !is_player_in_front_of_part(p)) {
        p.phase = 0;
        p.counter = 0;
    }
}

void swing(EnemyPart& p, const Enemy& o)
{
    if (p.phase == swing_raise) {
        p.base_angle = turn_toward_angle(swing_top, p.base_angle, swing_raise_step);
        if (p.base_angle == swing_top) p.phase = swing_wind_up;
    } else if (p.phase < swing_stroke) {
        p.phase = static_cast<short>(p.phase + 2);
        if (p.phase == swing_stroke) {
            // armed once as the stroke starts, so that one touch uses it up
            p.collision_class = 1;
            p.contact_damage = damage_of_class(swing_damage_class);
        }
    } else if (p.phase == swing_stroke) {
        double bottom = faces_left(o.facing) ? 288 : 224;
        p.base_angle = turn_toward_angle(bottom, p.base_angle, swing_stroke_step);
        if (p.base_angle == bottom) {
            p.phase = swing_after;
            p.collision_class = 0;
        }
    } else {
        ++p.phase;
        if (p.phase >= swing_end) p.phase = 0;
    }
}

bool may_swing(const EnemyPart& p, const Enemy& o, bool sweep_idle)
{
    if (!sweep_idle || p.phase >= swing_raise || boss_script_value != 0) return false;
    double dx = player_target_x() - p.x, dy = player_target_y() - (p.y + p.hit_offset_y);
    double reach = swing_reach + player.hit_radius;
    if (dx * dx + dy * dy >= reach * reach) return false;
    return faces_left(o.facing) ? dx < 0 : dx > 0;
}

}  // namespace

namespace boss1 {

void set_boss_part_drawn_angle(EnemyPart& p, const Enemy& o)
{
    p.angle = faces_left(o.facing) ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

void run_gun_mount(EnemyPart& p, Enemy& o)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) start_as_mount(p);
    if (p.state != 2) return;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    bool low = o.facing < 128;
    double gun_angle = p.work_d[0];
    double target = p.interval == 0 ? (low ? gun_angle - mount_lag : gun_angle + mount_lag) : gun_angle;
    p.work_d[1] = target;
    if (p.interval == 0) {
        p.base_angle = turn_toward_angle(target, p.base_angle, mount_settle_step);
        p.base_angle = low ? clamp_angle_to_arc(64, 320, o.angle, p.base_angle)
                           : clamp_angle_to_arc(192, 448, o.angle, p.base_angle);
    } else {
        p.base_angle = turn_toward_angle(target, p.base_angle, mount_follow_step);
    }
    // kept on purpose: the mount flips its picture only at facings 0 and 1,
    // not over the whole left half as the guns do
    p.angle = o.facing <= 1 ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

void run_sweep_gun(EnemyPart& p, Enemy& o)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        start_as_mount(p);
        p.interval = 1;
        p.counter = 0;
        p.work_i[0] = 0;
        p.work_i[1] = sweep_fan_step;
    }
    if (p.state != 2) return;
    // on its mount, keeping facing 0: the boss's facing turns the drawn
    // angle round instead
    mount_part(p, true);
    if (p.phase > 0) sweep(p, o);
    else p.base_angle = turn_toward_angle(faces_left(o.facing) ? 384 : 128, p.base_angle, 8);
    tell_mount(p);
    set_boss_part_drawn_angle(p, o);
}

void run_cannon(EnemyPart& p, Enemy& o)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        start_as_mount(p);
        p.interval = cannon_base_interval();
        p.counter = 0;
        p.work_i[1] = 1;
        p.collision_class = 0;
        for (int c = 0; c < 4; ++c) {
            p.hit_radius[c] = cannon_radius;
            p.hit_x[c] = cannon_circles[c];
            p.hit_y[c] = 0;
        }
    }
    if (p.state != 2) return;
    EnemyPart* mount = p.parent_part;
    if (mount) mount->interval = 0;
    mount_part(p, true);   // keeping facing 0, as the sweep gun does
    bool left = faces_left(o.facing);
    if (p.frame == unfolded_cannon) {
        double tip = left ? cannon_circles[cannon_tip_circle] : -cannon_circles[cannon_tip_circle];
        break_blocks_in_rect(cannon_radius, cannon_radius, rotated_offset_x(p.x, tip, 0, p.angle),
                             rotated_offset_y(p.y + p.hit_offset_y, tip, 0, p.angle));
    }

    double rest = o.facing < 128 ? 320 : 192;
    if (in_travel_form(o)) {
        rest = left ? 512 : 0;
        if (o.phase == ramming) rest = left ? 384 : 128;
        count_level_steps(p, o, rest);
    }

    EnemyPart* sweep_gun = listed_part(o, 0, sweep_gun_index);
    if (player.destroyed_timer == 0 && o.phase == fighting) {
        bool open = is_player_in_front_of_part(p) && o.appear_phase == 0 && !is_player_behind(p, o);
        // a swing keeps the turn back, not the hold: the clock runs on past
        // the interval and the turn comes as the swing ends
        bool swinging = p.phase >= swing_raise;
        if ((!swinging || !open) && run_fire_clock(p, !open)) trigger(p, o);
        // read after the decision: a sweep it has just started keeps the
        // cannon from swinging on the same frame
        bool sweep_idle = !sweep_gun || sweep_gun->phase <= 0;
        if (open && may_swing(p, o, sweep_idle)) p.phase = swing_raise;
    }

    if (p.phase >= 1 && p.phase < swing_raise) cannon_burst(p, o);
    else if (p.phase >= swing_raise && p.phase < swing_end) swing(p, o);
    else p.base_angle = turn_toward_angle(rest, p.base_angle, 8);

    if (sweep_gun && sweep_gun->phase > 0) p.countdown = 0;
    if (mount && p.phase >= swing_raise && p.phase <= swing_stroke) mount->interval = 1;
    tell_mount(p);
    set_boss_part_drawn_angle(p, o);
}

}  // namespace boss1
