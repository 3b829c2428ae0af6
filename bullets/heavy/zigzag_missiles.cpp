// The zig-zag missiles (kind 1 of both sets, kind 4 of area 5): a pattern of
// turns chosen by the spawner's param, then homing as the homing missiles do.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {

constexpr int launch_sound = se_enemy_missile;
constexpr double leg_turn = 8;
// Pattern 4 turns 96 either way at random, then sets param to 90. That value counts as the second
// leg, so the missile goes straight to homing on reaching that one waypoint.
constexpr int random_turn_pattern = 4;
constexpr int random_turn_param = 90;
constexpr int second_leg = 10;
constexpr int homing_leg = 100;
constexpr int hold_end = 128;

// back_circle_x places the second hit circle behind the first along the body.
struct ZigZag {
    double rate_base;
    double cull_margin;
    int hp;
    short radius;
    short back_circle_x;
    double speed_factor;
    int damage_class;
};

// The first waypoint's turn from the launch heading, and the second's from
// the first, by pattern 0-3.
constexpr int first_turn[4] = {128, -64, -128, 64};
constexpr int second_turn[4] = {-128, 64, 128, -64};

void update_zigzag(HeavyProjectile& h, const ZigZag& k)
{
    double m = unscale_by_balance(k.rate_base);
    if (h.state == heavy_new) {
        if (!start_heavy_projectile(h, k.cull_margin, 320))
            return;
        h.hp = k.hp;
        h.vx = h.vy = 0;
        set_heavy_circle(h, 0, k.radius, 0, 0);
        set_heavy_circle(h, 1, k.radius, k.back_circle_x, 0);
        double s0 = balance_scaled(4, k.speed_factor);
        h.speed = s0;
        h.damage = damage_of_class(k.damage_class);
        h.anim_frame = 0;
        int a = truncated_angle(h.angle);
        int p = h.param;
        // Any other param that is not 4 aims the first leg at angle 0.
        if (p >= 0 && p < 4) {
            h.work_angle = reduce_angle(a + first_turn[p]);
        } else if (p == random_turn_pattern) {
            h.work_angle = reduce_angle(sys_rand() % 2 == 1 ? a - 96 : a + 96);
            h.param = random_turn_param;
        } else {
            h.work_angle = 0;
        }
        h.counter = 0;
        h.spawn_value = 0;
        h.work2 = 2 * s0;
        h.work1 = m / 128;
        request_sound(launch_sound);
        return;
    }
    if (h.state == heavy_flying) {
        if (h.frame_counter % 3 == 0 && ++h.anim_frame > 7)
            h.anim_frame = 4;
        // param holds the leg: 0 to 3 is the first leg, 10 to 13 (or 90) is the second, and 100 or
        // more is homing. For example, pattern 1 turns -64, then +64 from the heading it reached,
        // giving param 11, and then 111.
        if (h.param >= 0 && h.param < homing_leg) {
            h.angle = turn_toward_angle(h.work_angle, h.angle, leg_turn);
            move_heavy_along_heading(h);
            if (h.angle == h.work_angle) {
                if (h.param < second_leg) {
                    if (h.param < 4)
                        h.work_angle = reduce_angle(h.sprite_angle + second_turn[h.param]);
                    h.param += second_leg;
                } else {
                    h.param += homing_leg;
                }
            }
        } else if (h.param >= homing_leg) {
            // The turn rate climbs by m/16 up to m, holds until the counter reaches 128, then dies
            // away by m/128.
            if (h.counter == 0) {
                h.spawn_value = move_toward(h.spawn_value, m, m / 16);
                if (h.spawn_value == m)
                    h.counter = 1;
            } else if (h.counter < hold_end) {
                ++h.counter;
            } else {
                h.spawn_value = move_toward(h.spawn_value, 0, m / 128);
            }
            turn_heavy_projectile_to_player(h, h.spawn_value);
            // Once the rate is 0, the view margin drops to the cull margin and the missile speeds
            // up toward twice its start speed.
            if (h.spawn_value <= 0) {
                h.view_margin = h.cull_margin;
                h.speed = move_toward(h.speed, h.work2, h.work2 / 80);
            }
            h.sprite_angle = static_cast<short>(truncated_angle(h.angle));
        }
        trail_heavy_smoke(h);
        return;
    }
    if (h.state == heavy_ending) {
        explode_heavy_projectile(h);
        h.state = heavy_free;
    }
}

}  // namespace

// Fields in order: rate base, cull margin, hp, circle radius, back circle x, speed factor and
// damage class.
void update_heavy_projectile_k01_std1(HeavyProjectile& h) { update_zigzag(h, {7.2, 16, 90, 4, 7, 1.8, 5}); }
void update_heavy_projectile_k01_std2(HeavyProjectile& h) { update_zigzag(h, {6.4, 8, 90, 4, 7, 1.6, 6}); }
void update_heavy_projectile_k04_area5(HeavyProjectile& h) { update_zigzag(h, {8.0, 24, 170, 6, 8, 2.0, 6}); }
