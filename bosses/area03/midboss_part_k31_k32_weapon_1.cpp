// The gun carrier's weapon under its body (part kinds 31 and 32): a rapid
// gun, a cannon or a twin gun. Its timer also decides which of the two
// weapons fires next, so that they fire by turns.
#include "bosses/area03/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 64;
constexpr short circle_radius = 15, circle_x = -24, circle_y = 0;
constexpr int wait_base = 15;
constexpr double orbit_radius = 0;   // no bob: the body's tilt word holds its last bounce, not a stride
constexpr short half_arc = 32;
constexpr int hold_from_step = 2;    // no volley while the body aims, charges or brakes
constexpr double window_turn = 1.6;
constexpr double turn = 8;
constexpr double recoil = 6;
constexpr int twin_gun_kind = 32;

enum Variant { rapid_gun, cannon, twin_gun };

struct Volley {
    int beat_base, beat_factor;   // a beat every (beat_base - difficulty) x beat_factor steps
    int shots;                    // counts 1..shots fire
    int bullet_kind;
    double speed;
    int spread;                   // angle scatter rand() % spread - spread / 2; 0 none
    double along, side;           // muzzle ahead and aside
};

const Volley volleys[3] = {
    {7, 3, 7, 10, 3.4, 65, 33, 0},
    {9, 6, 1, 12, 2.4, 0, 33, 0},
    {8, 5, 5, 18, 4.4, 0, 50, 16},
};

Variant variant_of(const EnemyPart& w)
{
    if (w.kind == twin_gun_kind) return twin_gun;
    return w.frame >= carrier_second_picture ? cannon : rapid_gun;
}

// The twin gun's muzzles sit on the side it faces.
double side_of(const EnemyPart& w, double side) { return w.facing == 0 ? side : -side; }

void start(EnemyPart& w)
{
    w.state = 2;
    w.rough_radius = rough_radius;
    w.interval = scaled_interval(wait_base, 0);
    w.counter = 0;
    // order matters: replays draw whose turn is first here
    w.work_i[0] = sys_rand() % 2;
    w.countdown = scaled_first_delay(*w.owner, w.interval, 0, 0);
    w.back_brightness = 255;
    w.hit_radius[0] = circle_radius;
    w.hit_x[0] = circle_x;
    w.hit_y[0] = circle_y;
    w.collision_class = 2;
    w.damage_mode = 0;
}

bool is_held(const EnemyPart& w, double muzzle_x, double muzzle_y)
{
    const Enemy& o = *w.owner;
    if (player.destroyed_timer != 0) return true;
    if (!is_player_in_front_of_part(w)) return true;
    if (o.appear_phase != 0) return true;
    if (is_outside_view(muzzle_x, muzzle_y, 0, 1.0)) return true;
    return o.spawn_value >= hold_from_step;
}

void fire(EnemyPart& w, const Volley& v)
{
    double side = side_of(w, v.side);
    double mx = rotated_offset_x(w.x, v.along, side, w.base_angle);
    double my = rotated_offset_y(w.y + w.hit_offset_y, v.along, side, w.base_angle);
    double angle = w.base_angle;
    if (v.spread > 0) angle += sys_rand() % v.spread - v.spread / 2;
    spawn_carrier_bullet(v.bullet_kind, 0, 0, mx, my, v.speed, angle);
    w.recoil = recoil;
}

void run_volley(EnemyPart& w)
{
    const Volley& v = volleys[variant_of(w)];
    ++w.phase;
    w.countdown = 0;
    open_carrier_weapon(w);
    if (!is_in_carrier_window(w)) return;
    if (w.phase % ((v.beat_base - difficulty) * v.beat_factor) != 0) return;
    ++w.counter;
    if (w.counter <= v.shots) fire(w, v);
    // a player who leaves the front ends the volley on the beat
    if (!is_player_in_front_of_part(w)) w.counter = v.shots + 1;
    if (w.counter >= v.shots + 1) w.phase = 0;
}

}  // namespace

void update_midboss_part_k31_area3(EnemyPart& w)
{
    if (!w.owner || w.state < 1) return;
    if (w.state == 3) {
        w.state = 0;
        explode_small_std2(2, w.x, w.y);
        return;
    }
    if (w.state > 2) return;
    Enemy& o = *w.owner;
    if (w.state == 1) start(w);
    mount_bobbing_part(w, false, orbit_radius);
    set_owner_angle_from_part(w);

    double side = variant_of(w) == twin_gun ? side_of(w, volleys[twin_gun].side) : 0;
    double mx = rotated_offset_x(w.x, 0, side, w.base_angle);
    double my = rotated_offset_y(w.y + w.hit_offset_y, 0, side, w.base_angle);
    double aim = carrier_weapon_aim(w, mx, my, half_arc);

    EnemyPart* other = carrier_weapon(o, 2);
    // the weapons take turns: this one, then the one on the arm
    if (run_fire_clock(w, is_held(w, mx, my))) take_weapon_turn(w, other, wait_base);
    if (is_in_volley(other)) w.countdown = 0;

    if (w.phase > 0) run_volley(w);
    else close_carrier_weapon(w);
    w.base_angle = turn_toward_angle(aim, w.base_angle, is_in_carrier_window(w) ? window_turn : turn);
    set_carrier_weapon_angle(w);
}
