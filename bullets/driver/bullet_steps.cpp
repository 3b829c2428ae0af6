// The steps the bullet kinds are built from.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"

namespace {
constexpr int flight_first_column = 4;
constexpr int flight_last_column = 7;
constexpr int vanish_first_column = 8;
constexpr int vanish_last_column = 11;
}  // namespace

bool second_sprite_set()
{
    // The tutorial and ending stages (stage_id 201 and up) always keep the first sprite set.
    int area = area_of_stage(stage_id);
    return stage_id < 201 && (area == 3 || area == 6);
}

int current_area() { return area_of_stage(stage_id); }

int current_stage_in_area()
{
    // Stages come in fours: stage_id 5 gives 1, and 8 gives 4, the boss stage.
    int n = stage_id % 4;
    return n == 0 ? 4 : n;
}

int balance_entry(int index) { return balance_table[balance_level()][index]; }

double balance_scaled(int index, double factor)
{
    // For an entry of 2000 and factor 0.8, the result is 2.4; no result is ever above 16.
    double v = balance_entry(index) * factor * 0.0015;
    return v < 16.0 ? v : 16.0;
}

// Lands exactly on target instead of passing it. From 1.9 toward 2 by 0.4, it returns 2.
double move_toward(double value, double target, double step)
{
    if (value < target)
        return value + step >= target ? target : value + step;
    if (value > target)
        return value - step <= target ? target : value - step;
    return value;
}

void start_bullet(EnemyBullet& b, int sound_slot, short radius, double cull_margin, int damage)
{
    b.state = bullet_flying;
    // A negative slot asks for no sound.
    if (sound_slot >= 0)
        request_sound(sound_slot);
    b.hit_radius[0] = radius;
    b.hit_x[0] = 0;
    b.hit_y[0] = 0;
    b.cull_margin = cull_margin;
    b.damage = damage;
}

void advance_flight_columns(EnemyBullet& b)
{
    if (b.frame_counter % 2 != 0)
        return;
    // Columns loop 4, 5, 6, 7, 4 on even frames. Any column above 7 also falls back to 4.
    if (++b.anim_frame > flight_last_column)
        b.anim_frame = flight_first_column;
}

void fly_standard(EnemyBullet& b)
{
    b.x += b.vx;
    b.y += b.vy;
    advance_flight_columns(b);
}

void vanish_standard(EnemyBullet& b)
{
    // Jumps to column 8 first, then steps every third frame. The record is freed once the column
    // passes 11.
    if (b.anim_frame < vanish_first_column)
        b.anim_frame = vanish_first_column;
    if (b.frame_counter % 3 == 0)
        ++b.anim_frame;
    if (b.anim_frame > vanish_last_column)
        b.state = bullet_free;
}

void set_velocity_from_heading(EnemyBullet& b)
{
    int a = reduce_angle(b.angle);
    b.vx = cos_table[a] * b.speed;
    b.vy = sin_table[a] * b.speed;
}

void spawn_blast_at(const EnemyBullet& b, double view_margin, double spawn_value)
{
    spawn_enemy_bullet(bullet_kind_blast, 1, 0, 0, 0, b.x, b.y, 0, 0, view_margin, spawn_value);
}

double robot_centre_x()
{
    // A facing of 0 adds the hit offset, 255 subtracts it, and any other facing uses player_x
    // alone.
    if (player.body_facing == 0)
        return player.player_x + player.hit_offset_x;
    if (player.body_facing == 255)
        return player.player_x - player.hit_offset_x;
    return player.player_x;
}

double robot_centre_y() { return player.player_y + player.hit_offset_y; }
