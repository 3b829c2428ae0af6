// Area shots that change course on their own: the extra area's stop-and-aim
// shot (kind 18) and wave shot (kind 20), and the turning shot of the
// area-4 boss stage (kinds 22 and 23).
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

namespace {
// Distance, summed from the speed in spawn_value, that the kind-18 shot covers before it starts
// braking.
constexpr double braking_distance = 112;
constexpr double braking_step = 0.4;
constexpr int rest_frames = 64;
constexpr double leaving_speed = 3.2;
constexpr int wave_step = 16;
constexpr double turn_distance = 16;
constexpr int turn_delay = 4;
constexpr double vertical_step = 0.1;
constexpr double flash_view_margin = 512;
}  // namespace

// Flies along its heading and adds its speed to spawn_value each frame. Once that sum reaches 112,
// it loses 0.4 speed per frame until it stops, and param becomes 1. While param is 1,
// anim_interval counts the rest frames. On frame 64 the shot turns once toward the player target,
// then speeds up by 0.4 per frame to 3.2. At speed 2, braking starts after 56 frames and ends 5
// frames later.
void update_bullet_k18_area8(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 5, 16, damage_of_class(4));
        b.picture_angle = 0;
        b.param = 0;
        b.anim_interval = 0;
        b.spawn_value = 0;
        b.work2 = b.angle;
        break;
    case bullet_flying:
        // Velocity is rebuilt from heading and speed every frame, so a speed or angle changed this
        // frame only moves the shot on the next one.
        set_velocity_from_heading(b);
        fly_standard(b);
        if (b.param == 0) {
            b.spawn_value += b.speed;
            if (b.spawn_value >= braking_distance) {
                b.speed = move_toward(b.speed, 0, braking_step);
                // move_toward lands exactly on 0, so this test is met on the frame the shot stops.
                if (b.speed <= 0)
                    b.param = 1;
            }
        } else {
            ++b.anim_interval;
            // The aim is taken only on this exact frame, so the heading stays fixed while the shot
            // speeds away.
            if (b.anim_interval == rest_frames)
                b.angle = angle_to_point(b.x, b.y, player_target_x(), player_target_y());
            if (b.anim_interval >= rest_frames)
                b.speed = move_toward(b.speed, leaving_speed, braking_step);
        }
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

// The amplitude (spawn_value) is param x 48; the base point (beam_offset)
// flies at the spawn velocity and the shot sways across it.
void update_bullet_k20_area8(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 8, 20, damage_of_class(5));
        b.spawn_value = b.param * 48;
        b.work1 = 0;
        b.work2 = 0;
        b.beam_offset[0] = b.x;
        b.beam_offset[1] = b.y;
        break;
    case bullet_flying: {
        // The position before the move is kept so the picture can face along the weaving path.
        double before_x = b.x;
        double before_y = b.y;
        // work1 is the sideways offset, built from the amplitude in spawn_value and the phase in
        // work2. The phase then advances 16 per frame.
        b.work1 = rotated_offset_y(0, b.spawn_value, 0, b.work2);
        b.work2 = reduce_angle_double(b.work2 + wave_step);
        // The base point moves at the spawn velocity, which this member never changes, so the sway
        // is laid across a straight line.
        b.beam_offset[0] += b.vx;
        b.beam_offset[1] += b.vy;
        // Adding 768 to the heading gives the axis across the flight, and the sway is applied
        // along it.
        int across = reduce_angle(b.angle + 768);
        b.x = b.beam_offset[0] + b.work1 * cos_table[across];
        b.y = b.beam_offset[1] + b.work1 * sin_table[across];
        advance_flight_columns(b);
        b.picture_angle = angle_to_point(before_x, before_y, b.x, b.y);
        break;
    }
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

// Flies straight on its spawn velocity and sums vx in spawn_value. Once that sum is 16 or more
// away from zero and the player target x is at or past the shot's x, param becomes 1 or -1,
// depending on whether the player is below or above. The shot then stops moving sideways. After 4
// frames its vy ramps by 0.1 per frame toward param times the spawn speed; for speed 2 that takes
// 20 frames. param 2 then holds the vertical flight.
void update_bullet_k22_area4(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 8, 16, damage_of_class(4));
        b.picture_angle = 0;
        b.param = 0;
        b.anim_interval = 0;
        b.spawn_value = 0;
        // The spawn speed is kept as the target of the vertical ramp.
        b.work1 = b.speed;
        b.work2 = 0;
        break;
    case bullet_flying:
        b.x += b.vx;
        b.y += b.vy;
        if (b.param == 0) {
            b.spawn_value += b.vx;
            double aim_x = player_target_x();
            bool passed = (b.spawn_value < 0 ? -b.spawn_value : b.spawn_value) >= turn_distance && aim_x >= b.x;
            if (passed)
                b.param = b.y < player_target_y() ? 1 : -1;
        } else if (b.param == 1 || b.param == -1) {
            ++b.anim_interval;
            b.vx = 0;
            if (b.anim_interval >= turn_delay) {
                b.vy = move_toward(b.vy, b.param * b.work1, vertical_step);
                // This exact comparison works because move_toward lands exactly on its target.
                if ((b.vy < 0 ? -b.vy : b.vy) == b.work1)
                    b.param = 2;
            }
        }
        advance_flight_columns(b);
        // While the shot moves left or vertically, a kind-24 flash is left behind every third
        // frame.
        if ((b.vx < 0 || b.vy != 0) && b.frame_counter % 3 == 0)
            spawn_enemy_bullet(bullet_kind_flash, 1, 0, 0, 0, b.x, b.y, 0, 0, flash_view_margin, 0);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}
