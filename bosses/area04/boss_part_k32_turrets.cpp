// The area-4 boss's part kind 32: the six guns that carry the emitters and
// fan out in the final phase, and the six shell turrets, which retract
// when destroyed and come back with a new weapon once the shell is closed.
#include "bosses/area04/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Guns ----------------------------------------------------------------------

constexpr PartCircle gun_circles[3] = {{20, -17, 0}, {20, 2, 0}, {7, -49, 0}};
constexpr double gun_rough_radius = 64;
constexpr double gun_spread_step = 2;

// The final-phase y offset of the guns at list-1 entries 1, 3, 5, 7, 9, 11.
double spread_offset(int list_index)
{
    constexpr double offsets[6] = {-139, -99, -59, 139, 99, 59};
    int i = (list_index - 1) / 2;
    return i >= 0 && i < 6 ? offsets[i] : 0;
}

void update_gun(EnemyPart& g)
{
    // A gun in state 3 or above explodes and is freed in the same frame.
    if (g.state >= 3) {
        explode_large(2, g.x, g.y);
        g.state = 0;
        return;
    }
    const Enemy& o = *g.owner;
    if (g.state == 1) {
        g.state = 2;
        g.phase = 1;
        g.hp = g.hp_max = -1;
        g.score_value = 0;
        g.damage_mode = 1;
        g.collision_class = 2;
        for (int i = 0; i < 3; ++i) set_part_circle(g, i, gun_circles[i]);
        g.rough_radius = gun_rough_radius;
        g.back_brightness = 255;
    }
    // In the final phase the guns step their offset_y 2 per frame toward their spread positions.
    if (a4_core_phase(o) >= a4_final)
        g.offset_y = step_toward(g.offset_y, spread_offset(g.list_index), gun_spread_step);
    place_part_on_owner(g);
    // its emitter follows it within the frame
    if (EnemyPart* emitter = listed_part(o, 0, g.list_index - 1)) place_part_with_recoil(*emitter);
}

// Turrets -------------------------------------------------------------------

constexpr int turret_hp = 500;
constexpr PartCircle turret_circles[2] = {{12, 0, 0}, {7, 18, 0}};
constexpr double turret_rough_radius = 48;
// The wait is looked up by turret type, which is the part's frame.
constexpr int turret_waits[a4_turret_types] = {60, 90, 120};
constexpr double retract_reach = 48;
constexpr double rest_angle = 512, rest_turn = 8;
constexpr int volley_after = 16, volley_beat = 6, volleys_per_cycle = 2;
constexpr double shot_margin = 64, turret_recoil = 8;
constexpr int retracted_frames = 300;
constexpr double return_step = 1.6;
constexpr double blast_back = 20;

enum TurretState : short { retracted = 4, returning = 5 };

struct Volley {
    double muzzle;
};
// Muzzle distance along the barrel for each turret type.
constexpr Volley volleys[a4_turret_types] = {{30}, {40}, {33}};
constexpr double single_speed = 3.0, spread_speed = 2.0, fan_speed = 1.2;
constexpr int spread_angles[5] = {-96, 96, 0, -48, 48};
// A fan volley fires one kind-19 bullet and then twenty kind-20 bullets, whose param is ±(row +
// spread).
constexpr int fan_rows[5] = {112, 212, 312, 412, 512};
constexpr int fan_spread[4] = {-8, 0, 8, 16};

// Fields in this kind's roles.
double& home_x(EnemyPart& t) { return t.work_d[0]; }
double& retracted_x(EnemyPart& t) { return t.work_d[1]; }
int& sweep_sign(EnemyPart& t) { return t.work_i[0]; }
int& volley_count(EnemyPart& t) { return t.counter; }

// The fire wait follows the current type, so retract calls this again after picking a new type.
void take_weapon(EnemyPart& t) { t.interval = scaled_interval(turret_waits[t.frame], 2); }

void start_turret(EnemyPart& t)
{
    t.state = 2;
    take_weapon(t);
    sweep_sign(t) = sys_rand() % 2 == 1 ? -1 : 1;
    // the six come in three pairs a third of the wait apart
    switch (t.list_index) {
    case 6:
    case 9: t.countdown = t.interval / 3; break;
    case 7:
    case 8: t.countdown = t.interval * 2 / 3; break;
    default: t.countdown = 0; break;
    }
    home_x(t) = t.offset_x;
    // A retracted turret sits retract_reach further along x than its home position.
    retracted_x(t) = t.offset_x + retract_reach;
    t.hp = t.hp_max = turret_hp;
    t.score_value = boss_score_value(turret_hp);
    t.damage_mode = 1;
    t.collision_class = 2;
    for (int i = 0; i < 2; ++i) set_part_circle(t, i, turret_circles[i]);
    t.rough_radius = turret_rough_radius;
    t.base_angle = t.angle = rest_angle;
}

void fire(int kind, double x, double y, double speed, double angle, int param)
{
    spawn_enemy_bullet(kind, 1, 0, 0, param, x, y, speed, reduce_angle_double(angle), shot_margin, 0);
}

void fire_volley(EnemyPart& t)
{
    double a = t.base_angle;
    // The muzzle point lies along the barrel angle at the type's distance.
    double mx = rotated_offset_x(t.x, volleys[t.frame].muzzle, 0, a);
    double my = rotated_offset_y(t.y, volleys[t.frame].muzzle, 0, a);
    switch (t.frame) {
    case 0: fire(3, mx, my, single_speed, a, 0); break;
    case 1:
        for (int d : spread_angles) fire(0, mx, my, spread_speed, a + d, 0);
        break;
    default:
        fire(19, mx, my, fan_speed, a, 0);
        for (int row : fan_rows)
            for (int d : fan_spread) fire(20, mx, my, fan_speed, a, sweep_sign(t) * (row + d));
        // Each fan volley sweeps the opposite way from the last.
        sweep_sign(t) = -sweep_sign(t);
        break;
    }
    t.recoil = turret_recoil;
}

void run_turret(EnemyPart& t)
{
    const Enemy& o = *t.owner;
    place_part_with_recoil(t);
    const EnemyPart* core = a4_core(o);
    // The turret is not seekable while the core takes damage mode 1, that is while the shell is
    // open or in the final phase.
    t.seekable = core && core->damage_mode == 1 ? 0 : 1;
    // a volley keeps the clock at 0, so only a waiting turret reaches its wait
    if (run_fire_clock(t, o.phase != 0 || player.destroyed_timer != 0)) {
        t.phase = 1;
        volley_count(t) = 0;
    }
    if (t.phase >= 1) {
        ++t.phase;
        t.countdown = 0;
        // The first beat above 16 is phase 18, which gives count 1 and fires one volley. At phase
        // 24 the count reaches 2 and the cycle ends.
        if (t.phase > volley_after && t.phase % volley_beat == 0) {
            ++volley_count(t);
            if (volley_count(t) == 1) fire_volley(t);
            if (volley_count(t) >= volleys_per_cycle) t.phase = 0;
        }
    } else {
        // Between volleys the barrel turns back toward rest at 8 per frame.
        t.base_angle = turn_toward_angle(rest_angle, t.base_angle, rest_turn);
        t.angle = t.base_angle;
    }
}

void retract(EnemyPart& t)
{
    // Runs once, on state 3. The turret moves to its retracted position and can't be hit, since
    // its collision class is 0.
    explode_medium(1, t.x - blast_back, t.y, 1, 1);
    t.offset_x = retracted_x(t);
    t.state = retracted;
    t.base_angle = t.angle = rest_angle;
    t.age = 0;
    t.collision_class = 0;
    // it comes back with a new weapon and picture
    t.frame = sys_rand() % a4_turret_types;
    take_weapon(t);
}

void wait_retracted(EnemyPart& t)
{
    const Enemy& o = *t.owner;
    // A dying body frees retracted turrets at once.
    if (o.state >= enemy_dying) {
        t.state = 0;
        return;
    }
    place_part_on_parent(t);
    if (t.state == retracted) {
        // The turret returns only after at least 300 frames and only while the shell is closed.
        if (t.age >= retracted_frames && a4_core_phase(o) == a4_closed) t.state = returning;
        return;
    }
    // The way home takes 48 / 1.6 = 30 frames.
    t.offset_x = step_toward(t.offset_x, home_x(t), return_step);
    if (t.offset_x != home_x(t)) return;
    t.state = 2;
    t.collision_class = 2;
    t.countdown = 0;
    // Only hp is refilled; hp_max stays as start_turret set it.
    t.hp = turret_hp;
}

void update_turret(EnemyPart& t)
{
    switch (t.state) {
    case 1: start_turret(t); [[fallthrough]];
    case 2: run_turret(t); break;
    case 3: retract(t); break;
    case retracted:
    case returning: wait_retracted(t); break;
    default: break;
    }
}

}  // namespace

void update_boss_part_k32_area4(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    // Frames below a4_first_gun_frame are the turret types, so they go to update_turret.
    if (p.frame >= a4_first_gun_frame) update_gun(p);
    else update_turret(p);
}
