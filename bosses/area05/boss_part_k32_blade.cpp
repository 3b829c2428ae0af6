// The area-5 boss's blade (part kind 32 from frame 4). Besides its own
// swings it keeps the boss's attack clock: every wait of idle time with the
// robot in front it starts the next attack of the cycle cannon, run, pods,
// funnel launch (at ULTRA a random one that never repeats).
#include <cmath>

#include "bosses/area05/boss_roles.h"
#include "bosses/common/boss_conventions.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 192;
constexpr int attack_wait_base = 96;
constexpr short attack_wait_index = 2;
constexpr int ultra = 4;
constexpr int attack_count = 4;
enum Attack { pods_attack = 0, funnel_attack = 1, cannon_attack = 2, run_attack = 3 };

constexpr short blade_circle = 32, tip_x = -146, tip_y = -20, root_x = -97, root_y = -61;
constexpr double reach_x = 100, reach_y = 50;
constexpr short raised = 768;
constexpr double raise_turn = 16, swing_turn = 24, rest_turn = 8;
constexpr int swing_cooldown = 64;
constexpr short windup_end = 21, windup_step = 3;
constexpr short swing_done_after = 40;
constexpr short fold_start = 1000;
constexpr int frame_every = 3;
constexpr int harmful_frame = 6;
constexpr int contact_class = 8;
constexpr int blade_sound = se_boss_stage_first + 1;

int& cooldown(EnemyPart& p) { return p.work_i[0]; }

void start_blade(EnemyPart& p)
{
    p.behind_when_right = 1;
    p.state = 2;
    p.rough_radius = rough_radius;
    p.countdown = 0;
    p.back_brightness = 255;
    p.interval = scaled_interval(attack_wait_base, attack_wait_index);
    p.counter = difficulty == ultra ? sys_rand() % attack_count : funnel_attack;
    cooldown(p) = 0;
    p.collision_class = 0;
    p.hit_radius[0] = blade_circle;
    p.hit_x[0] = tip_x;
    p.hit_y[0] = tip_y;
    p.hit_radius[1] = 0;
    p.hit_x[1] = root_x;
    p.hit_y[1] = root_y;
}

void next_attack(EnemyPart& p, Enemy& boss)
{
    p.interval = scaled_interval(attack_wait_base, attack_wait_index);
    if (difficulty == ultra) {
        int old = p.counter;
        p.counter = sys_rand() % attack_count;
        if (p.counter == old) p.counter = (old + 1) % attack_count;
    } else {
        p.counter = (p.counter + 1) % attack_count;
    }
    EnemyPart* target = nullptr;
    switch (p.counter) {
    case pods_attack: target = listed_part(boss, 1, a5_lower_pod_index); break;
    case funnel_attack: target = a5_booster(boss); break;
    case cannon_attack:
        if (!a5_cannon_broken_off(boss)) {
            target = a5_cannon(boss);
            break;
        }
        // a broken cannon turns its turn into a run
        p.counter = run_attack;
        boss.phase = a5_stop;
        break;
    default: boss.phase = a5_stop; break;
    }
    if (target) target->phase = 1;
}

bool player_within_reach(const EnemyPart& p)
{
    double tx = player_target_x(), ty = player_target_y();
    if (std::fabs(tx - p.x) > reach_x || std::fabs(ty - p.y) > reach_y) return false;
    return p.facing == 0 ? tx < p.x : tx > p.x;
}

void run_clock(EnemyPart& p, Enemy& boss)
{
    bool runs = player.destroyed_timer == 0 && boss.phase == 0 && is_player_in_front_of_part(p);
    // the part update adds 1 after this: lowering it holds it.
    // not run_fire_clock: a running attack zeroes the clock between its hold
    // and its check, and the turn does not start the clock over: the attack
    // it starts zeroes it from the next frame, and a turn whose attack does
    // not start comes again
    if (!runs) --p.countdown;
    if (boss.phase > 0 || a5_attack_running(boss) || p.phase != 0) p.countdown = 0;
    if (!runs) return;
    if (p.countdown >= p.interval) next_attack(p, boss);
    if (p.phase == 0 && !a5_attack_running(boss) && cooldown(p) == 0 && player_within_reach(p)) p.phase = 1;
}

void set_swing_harm(EnemyPart& p, bool harmful)
{
    p.collision_class = harmful ? 1 : 0;
    p.hit_radius[1] = harmful ? blade_circle : 0;
}

void swing(EnemyPart& p, short rest)
{
    if (p.phase == 1) {
        if (cooldown(p) > 0) --cooldown(p);
        if (cooldown(p) != 0) return;
        p.base_angle = turn_toward_angle(raised, p.base_angle, raise_turn);
        if (p.base_angle == raised) {
            cooldown(p) = swing_cooldown;
            p.phase = 2;
        }
    } else if (p.phase < windup_end) {
        p.phase = static_cast<short>(p.phase + windup_step);
        if (p.phase > windup_end) {
            p.phase = windup_end;
            request_sound(blade_sound);
        }
    } else if (p.phase < fold_start) {
        ++p.phase;
        if (p.phase % frame_every == 0 && p.frame < a5_blade_open) ++p.frame;
        if (p.frame >= harmful_frame && p.collision_class != 1) {
            set_swing_harm(p, true);
            p.contact_damage = damage_of_class(contact_class);
        }
        p.base_angle = turn_toward_angle(rest, p.base_angle, swing_turn);
        if (p.base_angle == rest && p.frame == a5_blade_open && p.phase > swing_done_after) {
            p.phase = fold_start;
            set_swing_harm(p, false);
        }
    } else {
        ++p.phase;
        if (p.phase % frame_every == 0 && p.frame > a5_blade_folded) --p.frame;
        if (p.frame == a5_blade_folded) p.phase = 0;
    }
}

void break_under_blade(EnemyPart& p)
{
    if (p.frame < harmful_frame) return;
    for (int c = 0; c < 2; ++c) {
        double cx, cy;
        a5_circle_centre(p, c, &cx, &cy);
        short r = p.hit_radius[static_cast<size_t>(c)];
        break_blocks_in_rect(r, r, cx, cy);
    }
}

void run_blade(EnemyPart& p)
{
    Enemy& boss = *p.owner;
    mount_area_gun(p, false);
    short rest = boss.facing == 0 ? 384 : 128;
    run_clock(p, boss);
    if (boss.phase == a5_run_start) p.phase = 1;
    if (p.phase == 0) {
        if (cooldown(p) > 0) --cooldown(p);
        p.base_angle = turn_toward_angle(rest, p.base_angle, rest_turn);
    } else {
        swing(p, rest);
    }
    p.angle = reduce_angle_double(p.base_angle + (p.facing == 0 ? 512 : 0));
    break_under_blade(p);
}

}  // namespace

void update_boss_blade_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    switch (p.state) {
    case 1: start_blade(p); [[fallthrough]];
    case 2: run_blade(p); break;
    case 3: p.state = 0; break;
    default: break;
    }
}
