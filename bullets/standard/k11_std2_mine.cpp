// Kind 11 of the second set: a mine that drifts out, stops, blinks and fires
// one shot aimed ahead of the robot.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
constexpr int blink_fuse = 16;
constexpr double shot_view_margin = 64;
}  // namespace

void update_bullet_k11_std2(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new: {
        start_bullet(b, se_enemy_shot_2, 4, 12, damage_of_class(3));
        b.picture_angle = 0;
        // work1 keeps the cruise speed and spawn_value the step that reaches it in d frames, e.g.
        // speed 4 with d 16 gives 0.25 per frame; param is the fuse, 24 to 167 frames.
        int d = scaled_interval(16, 2);
        b.work1 = b.speed;
        b.spawn_value = b.speed / d;
        b.param = sys_rand() % 144 + 24;
        // anim_interval serves as the phase: 0 speeds up to work1, 1 brakes back to 0, 2 burns the
        // fuse.
        b.anim_interval = 0;
        b.age = bullet_age_no_muzzle;
        b.anim_frame = 0;
        b.speed = 0;
        break;
    }
    case bullet_flying:
        if (b.anim_interval == 0) {
            b.speed = move_toward(b.speed, b.work1, b.spawn_value);
            if (b.speed == b.work1)
                b.anim_interval = 1;
        } else if (b.anim_interval == 1) {
            b.speed = move_toward(b.speed, 0, b.spawn_value);
            if (b.speed == 0)
                b.anim_interval = 2;
        } else if (b.anim_interval == 2) {
            if (--b.param == 0) {
                // The shot flies at two thirds of the cruise speed, e.g. 3 gives 2, and the mine
                // starts vanishing on the frame it fires.
                double speed = b.work1 / 1.5;
                spawn_enemy_bullet(bullet_kind_aimed, 1, 0, 0, 0, b.x, b.y, speed, aim_at_player(0, b.x, b.y, speed),
                                   shot_view_margin, 0);
                b.state = bullet_vanishing;
            }
        }
        set_velocity_from_heading(b);
        b.x += b.vx;
        b.y += b.vy;
        if (b.frame_counter % 2 == 0) {
            ++b.anim_frame;
            // Columns 4 to 7 loop while 16 or more fuse frames remain, then 8 to 11 once fewer
            // remain, which makes the mine blink before it fires.
            if (b.param >= blink_fuse) {
                if (b.anim_frame > 7)
                    b.anim_frame = 4;
            } else if (b.anim_frame > 11) {
                b.anim_frame = 8;
            }
        }
        break;
    case bullet_vanishing:
        // its own vanish: columns 3, 2, 1, 0
        if (b.anim_frame > 3)
            b.anim_frame = 3;
        // One column every 3 frames; the record is freed once the column drops below 0.
        if (b.frame_counter % 3 == 0)
            --b.anim_frame;
        if (b.anim_frame < 0)
            b.state = bullet_free;
        break;
    default:
        break;
    }
}
