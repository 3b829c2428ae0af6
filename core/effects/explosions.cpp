// The explosion presets. Every random value comes from sys_rand in a fixed
// order (per ring particle: distance, angle, speed, picture angle, then its
// spark's speed; the core's picture angle; per fragment: kind, picture
// angle, direction, x and y offsets, speed; one angle per debris bullet), and
// the steps run ring A, ring B, core, fragments, debris bullets, sound.
// Recorded runs replay these draws, so none of them may move.
#include "core/effects/explosions.h"

#include "core/geometry/angles.h"
#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "platform/kit_sys.h"

namespace {

constexpr int debris_bullet_kind = 15;
constexpr int second_set_spark_kind = 121;   // kind 21 in its spark variant, chosen by frame 4
// throw_ring writes this frame into the spawned spark's effect entry, and only for sparks of
// second_set_spark_kind.
constexpr short second_set_spark_frame = 4;
constexpr int robot_explosion_kind = 32;
constexpr int robot_explosion_layer = 2;
constexpr int robot_layer = 1;
constexpr int sound_huge = se_enemy_death_huge, sound_large = se_enemy_death_large, sound_small = se_enemy_death_small,
              sound_robot_destroyed = se_robot_destroyed;

using DistanceRule = int (*)();
// Each rule makes exactly one draw, the first of its particle. For a draw that is not negative:
// huge 16-19 (rand % 8 is 0-7, halved to 0-3), large 12-14, big 14-17, medium 8-9, small 1-3 (5
// minus 0-4, halved, plus 1), robot 0-13 and robot inner 0-6.
int distance_huge() { return sys_rand() % 8 / 2 + 16; }
int distance_large() { return sys_rand() % 6 / 2 + 12; }
int distance_big() { return sys_rand() % 7 / 2 + 14; }
int distance_medium() { return sys_rand() % 4 / 2 + 8; }
int distance_small() { return (5 - sys_rand() % 5) / 2 + 1; }
int distance_robot() { return sys_rand() % 14; }
int distance_robot_inner() { return sys_rand() % 14 / 2; }

// One ring of particles thrown outward; ring B runs at half ring A's speed.
struct Ring {
    int count;
    int kind;
    DistanceRule distance;
    // Particle speed is (rand % speed_range + speed_base) / speed_divisor; the huge preset's 20
    // and 40 give 4.0 to 5.9 in ring A and 2.0 to 2.95 in ring B.
    int speed_range;
    int speed_base;
    double speed_divisor;   // 10 for ring A, 20 for ring B
    int spark_kind;         // 0: no spark after each particle
    double spark_scale;
};

// Per particle the draws are distance, angle, speed and picture angle, plus a spark speed when
// spark_kind is not 0, so four or five draws each. The particle starts d pixels out along angle a
// and moves along a; its spark starts halfway out on the same line and also faces a.
void throw_ring(const Ring& r, short layer, double x, double y)
{
    for (int i = 0; i < r.count; ++i) {
        int d = r.distance();
        int a = sys_rand() % 1024;
        double s = (sys_rand() % r.speed_range + r.speed_base) / r.speed_divisor;
        short p = static_cast<short>(sys_rand() % 1024);
        spawn_effect(r.kind, p, x + cos_table[a] * d, y + sin_table[a] * d, static_cast<short>(a), s, layer, 1.0);
        // This also skips the spark's speed draw; drawing it for spark-less rings would shift
        // every later draw of the blast.
        if (r.spark_kind == 0) continue;
        // Always over 20, even in ring A: the medium preset's ring A particles move at 1.8 to 2.6,
        // their sparks at 0.9 to 1.3.
        double spark_speed = (sys_rand() % r.speed_range + r.speed_base) / 20.0;
        short slot = spawn_effect(r.spark_kind, static_cast<short>(a), x + cos_table[a] * d * 0.5,
                                  y + sin_table[a] * d * 0.5, static_cast<short>(a), spark_speed, layer,
                                  r.spark_scale);
        // Only a non-negative slot is written.
        if (r.spark_kind == second_set_spark_kind && slot >= 0) effect_table[slot].frame = second_set_spark_frame;
    }
}

// A turned core makes one draw for its picture angle; an unturned one draws nothing and faces 0.
// The core never moves.
void place_core(int kind, bool turned, short layer, double x, double y)
{
    short p = turned ? static_cast<short>(sys_rand() % 1024) : 0;
    spawn_effect(kind, p, x, y, 0, 0.0, layer, 1.0);
}

struct Fragments {
    int count;
    int first_kind;
    int kind_range;
    int offset_range;   // offsets are rand % range - range / 2
    double speed_factor;
};

// Six draws per fragment. The direction, 640-896, lies within 128 of straight up (768); the speed
// is (64..95) / 16 times speed_factor, 4.0 to 5.9375 at factor 1.
void throw_fragments(const Fragments& f, short layer, double x, double y)
{
    // Integer division: 41 gives half 20 and offsets -20 to 20, 31 gives -15 to 15; an even range
    // would reach one pixel further on the negative side.
    int half = f.offset_range / 2;
    for (int i = 0; i < f.count; ++i) {
        int k = sys_rand() % f.kind_range;
        short p = static_cast<short>(sys_rand() % 1024);
        short a = static_cast<short>(sys_rand() % 257 + 640);
        int ox = sys_rand() % f.offset_range - half;
        int oy = sys_rand() % f.offset_range - half;
        double s = (sys_rand() % 32 + 64) * 0.0625 * f.speed_factor;
        spawn_effect(f.first_kind + k, p, x + ox, y + oy, a, s, layer, 1.0);
    }
}

// Debris-bullet angles (768 is straight up).
using AngleRule = int (*)();
// One draw each: up_left 592-624, up_right 880-912, up 704-832, up_left_steep 656-688,
// up_right_steep 816-848, straight_up 752-784.
int up_left() { return 624 - sys_rand() % 33; }
int up_right() { return sys_rand() % 33 + 880; }
int up() { return sys_rand() % 129 + 704; }
int up_left_steep() { return 688 - sys_rand() % 33; }
int up_right_steep() { return sys_rand() % 33 + 816; }
int straight_up() { return sys_rand() % 33 + 752; }

void throw_debris(int parameter, double speed, AngleRule angle, double x, double y)
{
    double a = angle();
    spawn_enemy_bullet(debris_bullet_kind, 0, 1, 0, parameter, x, y, speed, a, 0.0, 0);
}

// The three debris bullets of one speed, up-left, up-right, up.
void throw_debris_fan(int parameter, double speed, double x, double y)
{
    // Swapping these calls would hand each bullet another bullet's draw.
    throw_debris(parameter, speed, up_left, x, y);
    throw_debris(parameter, speed, up_right, x, y);
    throw_debris(parameter, speed, up, x, y);
}

void throw_rings(const Ring& a, const Ring& b, short layer, double x, double y)
{
    throw_ring(a, layer, x, y);
    throw_ring(b, layer, x, y);
}

}  // namespace

// Draws: ring A 6 x 4 = 24, ring B 4 x 5 = 20, none for the unturned core, 10 fragments x 6 = 60
// and 9 debris bullets, 113 in all.
void explode_huge(short layer, double x, double y)
{
    throw_rings({6, 101, distance_huge, 20, 40, 10.0, 0, 0.0}, {4, 101, distance_huge, 20, 40, 20.0, 109, 1.0},
                layer, x, y);
    place_core(0, false, layer, x, y);
    throw_fragments({10, 105, 3, 41, 1.0}, layer, x, y);
    throw_debris_fan(180 + layer, 3.0, x, y);
    throw_debris_fan(190 + layer, 2.725, x, y);
    throw_debris_fan(200 + layer, 2.25, x, y);
    request_sound(sound_huge);
}

void explode_large(short layer, double x, double y)
{
    throw_rings({6, 102, distance_large, 15, 30, 10.0, 0, 0.0}, {3, 101, distance_large, 15, 30, 20.0, 109, 0.9},
                layer, x, y);
    place_core(1, true, layer, x, y);
    throw_fragments({8, 105, 3, 41, 0.8}, layer, x, y);
    throw_debris_fan(190 + layer, 2.725, x, y);
    throw_debris_fan(200 + layer, 2.25, x, y);
    request_sound(sound_large);
}

// Each flag counts only when exactly 1; any other value skips that step and all its draws. With
// debris, two steep bullets precede the fan, five bullets in all.
void explode_big(short layer, double x, double y, uint8_t with_fragments, uint8_t with_debris)
{
    throw_rings({6, 103, distance_big, 12, 24, 10.0, 0, 0.0}, {3, 102, distance_big, 12, 24, 20.0, 109, 0.8},
                layer, x, y);
    place_core(1, true, layer, x, y);
    if (with_fragments == 1) throw_fragments({8, 106, 2, 31, 0.75}, layer, x, y);
    if (with_debris == 1) {
        throw_debris(190 + layer, 2.725, up_left_steep, x, y);
        throw_debris(190 + layer, 2.725, up_right_steep, x, y);
        throw_debris_fan(200 + layer, 2.25, x, y);
    }
    request_sound(sound_large);
}

// Ring A carries the sparks here, unlike the huge, large, big and small presets: 3 x 5 = 15 draws,
// then ring B 2 x 4 = 8.
void explode_medium(short layer, double x, double y, uint8_t with_fragments, uint8_t with_debris)
{
    throw_rings({3, 103, distance_medium, 9, 18, 10.0, 109, 0.7}, {2, 102, distance_medium, 9, 18, 20.0, 0, 0.0},
                layer, x, y);
    place_core(2, true, layer, x, y);
    if (with_fragments == 1) throw_fragments({6, 106, 2, 31, 0.7}, layer, x, y);
    if (with_debris == 1) throw_debris_fan(200 + layer, 2.25, x, y);
    request_sound(sound_small);
}

// No fragments or debris: 3 x 4 + 2 x 5 + 1 = 23 draws.
void explode_small(short layer, double x, double y)
{
    throw_rings({3, 103, distance_small, 8, 16, 10.0, 0, 0.0}, {2, 103, distance_small, 8, 16, 20.0, 109, 0.5},
                layer, x, y);
    place_core(3, true, layer, x, y);
    request_sound(sound_small);
}

// Ring B's sparks are second_set_spark_kind, so each gets frame 4. No second-set preset throws
// fragments.
void explode_huge_std2(short layer, double x, double y, uint8_t with_debris)
{
    throw_rings({6, 111, distance_huge, 20, 40, 10.0, 0, 0.0},
                {4, 111, distance_huge, 20, 40, 20.0, second_set_spark_kind, 1.0}, layer, x, y);
    place_core(10, false, layer, x, y);
    if (with_debris == 1) {
        throw_debris_fan(120 + layer, 3.0, x, y);
        throw_debris_fan(120 + layer, 2.725, x, y);
        throw_debris_fan(150 + layer, 2.25, x, y);
    }
    request_sound(sound_huge);
}

void explode_large_std2(short layer, double x, double y)
{
    throw_rings({6, 112, distance_large, 15, 30, 10.0, 0, 0.0},
                {3, 111, distance_large, 15, 30, 20.0, second_set_spark_kind, 0.9}, layer, x, y);
    place_core(11, true, layer, x, y);
    throw_debris_fan(120 + layer, 2.725, x, y);
    throw_debris_fan(150 + layer, 2.25, x, y);
    request_sound(sound_large);
}

// With the layer fixed at 1, the parameters 121 and 151 equal what 120 + layer and 150 + layer
// give in the other second-set presets.
void explode_big_std2(double x, double y, uint8_t with_debris)
{
    const short layer = 1;
    throw_rings({6, 112, distance_big, 12, 24, 10.0, 0, 0.0},
                {3, 112, distance_big, 12, 24, 20.0, second_set_spark_kind, 0.8}, layer, x, y);
    place_core(11, true, layer, x, y);
    if (with_debris == 1) {
        throw_debris(121, 2.725, up_left_steep, x, y);
        throw_debris(121, 2.725, up_right_steep, x, y);
        throw_debris_fan(151, 2.25, x, y);
    }
    request_sound(sound_large);
}

void explode_medium_std2(short layer, double x, double y, uint8_t with_debris)
{
    throw_rings({3, 112, distance_medium, 9, 18, 10.0, second_set_spark_kind, 0.7},
                {2, 112, distance_medium, 9, 18, 20.0, 0, 0.0}, layer, x, y);
    place_core(12, true, layer, x, y);
    if (with_debris == 1) throw_debris_fan(150 + layer, 2.25, x, y);
    request_sound(sound_small);
}

// Sparks of kind 115 are not second_set_spark_kind, so their frame stays as spawned.
void explode_small_std2(short layer, double x, double y)
{
    throw_rings({3, 115, distance_small, 8, 16, 10.0, 0, 0.0}, {2, 115, distance_small, 8, 16, 20.0, 115, 0.5},
                layer, x, y);
    place_core(15, true, layer, x, y);
    request_sound(sound_small);
}

// The rings reach 0-13 and 0-6 pixels and move at 4.8-7.1 and 2.4-3.55, with no sparks; five
// debris bullets at speed 6 fan from up-left through straight up to up-right.
void explode_player_robot(uint8_t final, double x, double y)
{
    const short layer = robot_layer;
    throw_rings({6, 103, distance_robot, 24, 48, 10.0, 0, 0.0}, {3, 102, distance_robot_inner, 24, 48, 20.0, 0, 0.0},
                layer, x, y);
    place_core(1, true, layer, x, y);
    throw_fragments({8, 106, 2, 41, 1.0}, layer, x, y);
    const int parameter = 31;
    const double speed = 6.0;
    throw_debris(parameter, speed, up_left, x, y);
    throw_debris(parameter, speed, up_left_steep, x, y);
    throw_debris(parameter, speed, straight_up, x, y);
    throw_debris(parameter, speed, up_right_steep, x, y);
    throw_debris(parameter, speed, up_right, x, y);
    // A non-final blast stops here with no sound at all; the final one adds the destroyed sound
    // and the robot's explosion, which makes no draw.
    if (final != 1) return;
    request_sound(sound_robot_destroyed);
    spawn_effect(robot_explosion_kind, 0, x, y, 0, 0.0, robot_explosion_layer, 1.0);
}
