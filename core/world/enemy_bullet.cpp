/*
 * Runs the enemy bullet table as two 128-slot halves, each with its own high-water mark. A spawn
 * scales the speed unless it is marked absolute. It refuses points off the view by more than the
 * margin, then tries the preferred half and falls back to the other. The chosen record is reset
 * and filled, with its velocity taken from the angle tables.
 */
#include "core/world/enemy_bullet.h"

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/geometry/view_test.h"

EnemyBullet enemy_bullet_table[enemy_bullet_capacity];
// Each mark starts at its half's first slot.
short enemy_bullet_high_water[2] = {0, enemy_bullet_half};

void reset_enemy_bullet(EnemyBullet& b) { b = EnemyBullet{}; }

static int first_free_bullet(int half)
{
    // Half 0 covers slots 0-127 and half 1 covers slots 128-255. The mark rises only when a slot
    // is actually taken.
    int first = half * enemy_bullet_half;
    for (int slot = first; slot < first + enemy_bullet_half; ++slot) {
        if (enemy_bullet_table[slot].state == 0) {
            if (enemy_bullet_high_water[half] < slot + 1)
                enemy_bullet_high_water[half] = static_cast<short>(slot + 1);
            return slot;
        }
    }
    return -1;
}

EnemyBullet* spawn_enemy_bullet(int kind, uint8_t prefer_upper_half, uint8_t absolute_speed, short speed_class,
                                int param, double x, double y, double speed, double angle, double margin,
                                double spawn_value)
{
    short a = static_cast<short>(truncated_angle(angle));
    double used_speed = absolute_speed ? speed : scaled_speed(speed_class, speed);
    // The view test runs before any slot search, so refused bullets never raise a high-water mark.
    if (is_outside_view(x, y, margin, 1.0))
        return nullptr;
    int preferred = prefer_upper_half ? 1 : 0;
    int slot = first_free_bullet(preferred);
    if (slot < 0)
        slot = first_free_bullet(1 - preferred);
    if (slot < 0)
        return nullptr;

    EnemyBullet& b = enemy_bullet_table[slot];
    reset_enemy_bullet(b);
    b.state = 1;
    // The velocity is the unit vector of the angle times the speed in use.
    b.vx = cos_table[a] * used_speed;
    b.vy = sin_table[a] * used_speed;
    b.angle = a;
    b.picture_angle = a;
    b.spawn_angle = a;
    b.hit_radius[0] = 2;
    b.kind = kind;
    b.beam_picture = -1;
    b.beam_half_width = -1;
    // spawn_speed keeps the speed as given, while speed holds the scaled value.
    b.spawn_speed = speed;
    b.view_margin = margin;
    b.cull_margin = 16.0;
    b.beam_offset[0] = b.beam_offset[1] = 0;
    b.target_x = b.target_y = no_target;
    b.age = 0;
    b.slot = static_cast<short>(slot);
    b.x = x;
    b.y = y;
    b.anim_frame = 4;
    b.speed = used_speed;
    b.frame_counter = 0;
    b.spawn_x = x;
    b.spawn_y = y;
    b.param = static_cast<short>(param);
    b.spawn_value = spawn_value;
    return &b;
}
