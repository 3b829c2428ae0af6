// The gun carrier's weapon at the tip of its tail arm (part kinds 33 and 34):
// a curving burst, a fan or a scatter gun. It fires when the weapon under
// the body hands it the turn.
#include "bosses/area03/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 48;
constexpr short circle_radius = 9, circle_x = 10, circle_y = 0;
constexpr double orbit_radius = 0;   // as the weapon under the body
constexpr short half_arc = 128;
constexpr double window_turn = 1.6;
constexpr double turn = 8;
constexpr double muzzle_ahead = 8;
constexpr int scatter_gun_kind = 34;

enum Variant { curving_burst, fan, scatter_gun };

struct Volley {
    int beat_factor;   // a beat every (9 - difficulty) x beat_factor steps
    int end_count;     // the count that ends the volley
    double window_turn;
};

const Volley volleys[3] = {
    {2, 2, 0},
    {2, 4, window_turn},
    {1, 13, 0},
};

// Curving burst: eight bullets whose parameters 1-8 (times the sweep sign)
// set how hard each curves.
constexpr int burst_bullets = 8;
constexpr int burst_kind = 17;
constexpr double burst_speed = 1.2;
constexpr short burst_speed_class = 2;

// Fan: three waves, each a speed and its spread of angles from the aim.
struct FanWave {
    double speed;
    int count;
    short offsets[7];
};
constexpr int fan_kind = 7;
const FanWave fan_waves[3] = {
    {3.4, 5, {-80, 80, -40, 40, 0}},
    {2.4, 6, {-100, 100, -60, 60, -20, 20}},
    {1.4, 7, {-120, 120, -80, 80, -40, 40, 0}},
};

// Scatter gun: twelve bullets, each at a random speed and angle.
constexpr int scatter_shots = 12;
constexpr int scatter_kind = 6;
constexpr double scatter_slowest = 1.2, scatter_range = 2.4;
constexpr int scatter_spread = 193;

constexpr int beat_base = 9;

Variant variant_of(const EnemyPart& w)
{
    if (w.kind == scatter_gun_kind) return scatter_gun;
    return w.frame >= carrier_second_picture ? fan : curving_burst;
}

void start(EnemyPart& w)
{
    w.state = 2;
    w.rough_radius = rough_radius;
    w.interval = 0;
    w.counter = 0;
    w.work_i[0] = 0;
    // order matters: replays draw the first sweep's sign here
    w.work_i[1] = sys_rand() % 2 == 1 ? 1 : -1;
    w.hit_radius[0] = circle_radius;
    w.hit_x[0] = circle_x;
    w.hit_y[0] = circle_y;
    w.collision_class = 2;
    w.damage_mode = 0;
}

void fire_wave(const EnemyPart& w, double mx, double my)
{
    switch (variant_of(w)) {
    case curving_burst:
        if (w.counter != 1) return;
        for (int i = 1; i <= burst_bullets; ++i)
            spawn_carrier_bullet(burst_kind, burst_speed_class, w.work_i[1] * i, mx, my, burst_speed, w.base_angle);
        break;
    case fan:
        if (w.counter < 1 || w.counter > 3) return;
        for (int i = 0; i < fan_waves[w.counter - 1].count; ++i) {
            const FanWave& f = fan_waves[w.counter - 1];
            spawn_carrier_bullet(fan_kind, 0, 0, mx, my, f.speed, w.base_angle + f.offsets[i]);
        }
        break;
    case scatter_gun: {
        if (w.counter > scatter_shots) return;
        // order matters: replays draw the speed, then the angle
        double speed = scatter_slowest + (sys_rand() % 10000) * scatter_range / 10000;
        double angle = w.base_angle + (sys_rand() % scatter_spread - scatter_spread / 2);
        spawn_carrier_bullet(scatter_kind, 0, 0, mx, my, speed, angle);
        break;
    }
    }
}

void fire_on_the_beat(EnemyPart& w, Variant variant, const Volley& v)
{
    if (w.phase % ((beat_base - difficulty) * v.beat_factor) != 0) return;
    ++w.counter;
    double mx = rotated_offset_x(w.x, muzzle_ahead, 0, w.base_angle);
    double my = rotated_offset_y(w.y + w.hit_offset_y, muzzle_ahead, 0, w.base_angle);
    fire_wave(w, mx, my);
    if (variant == curving_burst) {
        if (w.counter == 1) w.work_i[1] = -w.work_i[1];
    } else if (!is_player_in_front_of_part(w)) {
        // a player who leaves the front ends the volley on the beat
        w.counter = v.end_count;
    }
    if (w.counter >= v.end_count) w.phase = 0;
}

void run_volley(EnemyPart& w, double aim)
{
    Variant variant = variant_of(w);
    const Volley& v = volleys[variant];
    ++w.phase;
    open_carrier_weapon(w);
    if (is_in_carrier_window(w)) fire_on_the_beat(w, variant, v);
    w.base_angle = turn_toward_angle(aim, w.base_angle, is_in_carrier_window(w) ? v.window_turn : turn);
}

}  // namespace

void update_carrier_weapon_2(EnemyPart& w)
{
    if (w.state == 1) start(w);
    mount_bobbing_part(w, true, orbit_radius);
    set_owner_angle_from_part(w);
    double aim = carrier_weapon_aim(w, w.x, w.y, half_arc);
    if (w.phase > 0) {
        run_volley(w, aim);
    } else {
        w.interval = 0;
        w.counter = 0;
        w.work_i[0] = 0;
        close_carrier_weapon(w);
        w.base_angle = turn_toward_angle(aim, w.base_angle, turn);
    }
    set_carrier_weapon_angle(w);
}
