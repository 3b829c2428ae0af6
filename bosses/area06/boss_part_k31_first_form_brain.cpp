// The brain of the area-6 boss's first form, behind the eye: it runs the
// six attack patterns in turn. Patterns 0, 1, 3 and 4 shut the eye, hide
// the brain, release the escort flyers and reopen; pattern 2 fires a fixed
// beam with every turret joining in, pattern 5 a beam that sweeps across
// the robot.
#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/common/boss_conventions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short immune = 2;
constexpr double brain_rough_radius = 32;
constexpr int pattern_base = 156;
constexpr short interval_scale = 2;
constexpr int pattern_count = 6;
constexpr short full_blend = 255;
constexpr short hidden_blend_mode = 2;
constexpr double rest_turn = 3.2;
constexpr short core_pointer_radius = 64;

constexpr int escort_id = 225;
constexpr unsigned char escort_flags = 2;
constexpr int escorts_at = 4, wait_counts = 8, wait_every = 3;
// the fourth and fifth share one angle
constexpr short escort_angles[] = {0, -48, 48, 96, 96};

constexpr double fixed_aim_turn = 16, sweep_aim_turn = 8;
constexpr short fixed_after_beam = 79, sweep_after_beam = 199;
constexpr double brain_muzzle = 18.0;
constexpr int brain_beam_width = 48;
constexpr BoundBeam fixed_beam{a6_warning_step, a6_beam_step, fixed_after_beam, brain_muzzle, brain_beam_width};
constexpr BoundBeam sweep_beam{a6_warning_step, a6_beam_step, sweep_after_beam, brain_muzzle, brain_beam_width};
constexpr double sweep_rate = 0.1, sweep_top = 1.92;

// The brain's fields.
int& beam_count(EnemyPart& p) { return p.work_i[1]; }
int& second_count(EnemyPart& p) { return p.work_i[0]; }
double& aim_offset(EnemyPart& p) { return p.work_d[0]; }   // the sweep speed in pattern 5
double& sweep_step_rate(EnemyPart& p) { return p.work_d[1]; }
double& sweep_target(EnemyPart& p) { return p.work_d[2]; }

void new_aim_offset(EnemyPart& p) { aim_offset(p) = a6_draw_aim_offset(); }

// In the fixed-beam pattern the brain aims where the large turret's own
// aim crosses it, so that both beams close on the robot.
double brain_aim(EnemyPart& p, int pattern)
{
    if (pattern != a6_fixed_beam_pattern) return angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    const EnemyPart* t = a6_large_turret(*p.owner);
    if (!t) return angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    double b = angle_to_point(t->x, t->y, player_target_x(), player_target_y()) + 512;
    double px = rotated_offset_x(t->x, a6_aim_reach, 0, b);
    double py = rotated_offset_y(t->y, a6_aim_reach, 0, b);
    return reduce_angle_double(angle_to_point(px, py, p.x, p.y) + aim_offset(p));
}

void start_pattern(EnemyPart& p, EnemyPart& eye)
{
    p.interval = scaled_interval(pattern_base, interval_scale);
    p.phase = 1;
    eye.interval = (eye.interval + 1) % pattern_count;
    p.counter = 0;
    second_count(p) = 0;
    beam_count(p) = 0;
}

void release_escorts(const EnemyPart& p)
{
    short a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    for (short turn : escort_angles)
        spawn_enemy(escort_id, static_cast<short>(reduce_angle(a + turn)), p.x, p.y, -1, -1, escort_flags, 0, 0, 0, 0);
}

void show_brain(EnemyPart& p, bool shown)
{
    p.blend_mode = shown ? 0 : hidden_blend_mode;
    p.blend_value = shown ? full_blend : 0;
}

// Patterns 0, 1, 3 and 4: the eye shuts, the brain hides while the eye
// opens on nothing and the escorts leave, then it shuts and reopens.
void run_shutter(EnemyPart& p, EnemyPart& eye)
{
    // the rest before the next pattern is counted from the end of this one
    p.countdown = 0;
    ++p.counter;
    bool even = p.counter % 2 == 0;
    switch (p.phase) {
    case 1:
        if (even) --eye.frame;
        if (eye.frame <= 0) {
            p.counter = 0;
            show_brain(p, false);
            p.phase = 2;
        }
        break;
    case 2:
        if (even) ++eye.frame;
        if (eye.frame >= a6_eye_open_frame) {
            p.counter = 0;
            p.phase = 3;
        }
        break;
    case 3:
        if (p.counter % wait_every == 0) {
            ++second_count(p);
            if (second_count(p) == escorts_at) release_escorts(p);
        }
        if (second_count(p) >= wait_counts) {
            p.counter = 0;
            p.phase = 4;
        }
        break;
    case 4:
        if (even) --eye.frame;
        if (eye.frame <= 0) {
            p.counter = 0;
            p.phase = 5;
            show_brain(p, true);
        }
        break;
    case 5:
        if (even) ++eye.frame;
        if (eye.frame >= a6_eye_open_frame) {
            p.counter = 0;
            p.phase = 0;
        }
        break;
    default: break;
    }
}

void start_turrets(const Enemy& body)
{
    for (int i = a6_large_turret_index; i <= a6_last_turret_index; i += 2) {
        EnemyPart* t = listed_part(body, 2, i);
        if (t && t->phase == 0) t->phase = -1;
    }
}

void sweep(EnemyPart& p)
{
    if (p.phase > sweep_beam.beam_phase) {
        double d = p.base_angle - angle_to_point(p.x, p.y, player_target_x(), player_target_y());
        while (d > 512) d -= 1024;
        while (d < -512) d += 1024;
        sweep_target(p) = d < 0 ? sweep_top : -sweep_top;
    } else if (p.phase >= 2) {
        aim_offset(p) = step_toward(aim_offset(p), sweep_target(p), sweep_step_rate(p));
    }
    p.base_angle = reduce_angle_double(p.base_angle + aim_offset(p));
}

// Patterns 2 and 5: aim, then the warning line and the beam from the brain.
void run_beam(EnemyPart& p, const Enemy& body, int pattern, double m)
{
    bool fixed = pattern == a6_fixed_beam_pattern;
    if (p.phase == 1) {
        p.base_angle = turn_toward_angle(m, p.base_angle, fixed ? fixed_aim_turn : sweep_aim_turn);
        ++beam_count(p);
        if (beam_count(p) == 1 && fixed) {
            new_aim_offset(p);
            start_turrets(body);
        }
        if (beam_count(p) > a6_aim_frames) {
            beam_count(p) = 0;
            p.countdown = 0;
            sweep_step_rate(p) = sweep_rate;
            sweep_target(p) = 0;
            p.phase = fixed_beam.warning_phase;
            if (!fixed) aim_offset(p) = 0;
        }
        return;
    }
    if (!fixed && p.phase > 1) sweep(p);
    count_down_bound_beam(p, fixed ? fixed_beam : sweep_beam);
    if (p.phase == 0 && fixed) aim_offset(p) = 0;
}

void settle_sweep(EnemyPart& p, double m)
{
    beam_count(p) = 0;
    if (aim_offset(p) == 0) p.base_angle = turn_toward_angle(m, p.base_angle, rest_turn);
    else aim_offset(p) = step_toward(aim_offset(p), 0.0, sweep_rate);
}

}  // namespace

void update_a6_brain(EnemyPart& p)
{
    Enemy& body = *p.owner;
    EnemyPart* eye_part = a6_eye(body);
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = brain_rough_radius;
        p.phase = -1;
        p.interval = scaled_interval(pattern_base, interval_scale);
        p.counter = 0;
        p.work_i[0] = p.work_i[1] = 0;
        for (double& d : p.work_d) d = 0;
        show_brain(p, true);
    }
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    if (!eye_part) return;
    EnemyPart& eye = *eye_part;
    p.hit_flash = eye.hit_flash;
    eye.damage_mode = eye.frame > 0 && p.blend_value == full_blend ? 1 : immune;
    if (p.phase == -1 && eye.damage_mode == 1) {
        mark_boss_target(body, &p, core_pointer_radius);
        p.phase = 0;
    }
    place_part_on_owner(p);
    int pattern = eye.interval;
    double m = brain_aim(p, pattern);
    // The clock looks at no step: once the rest runs out it starts the next
    // pattern even over a beam that still runs (the sweep outlasts the rest
    // on most levels). The cut beam fades out on the new step and the new
    // pattern runs in full; kept on purpose, as replays record it.
    if (run_fire_clock(p, player.destroyed_timer != 0 || body.phase < 0)) {
        start_pattern(p, eye);
        pattern = eye.interval;
    }
    if (p.phase == 0) p.base_angle = turn_toward_angle(m, p.base_angle, rest_turn);
    if (pattern == a6_fixed_beam_pattern || pattern == a6_sweep_pattern) {
        if (p.phase > 0) run_beam(p, body, pattern, m);
        else if (p.phase == 0 && pattern == a6_sweep_pattern) settle_sweep(p, m);
    } else if (p.phase > 0) {
        run_shutter(p, eye);
    }
    p.angle = p.base_angle;
}
