// The straight mover of the shells.
#include "bullets/bullet_kinds.h"

namespace {
constexpr int first_interval = 5;
constexpr int fastest_interval = 2;
constexpr int speed_up_param = 8;
}  // namespace

void move_bullet_straight(EnemyBullet& b)
{
    if (b.state == bullet_new) {
        b.param = 0;
        b.spawn_value = 0.0;
        b.work1 = b.speed;
        b.anim_interval = first_interval;
        return;
    }
    if (b.state != bullet_flying)
        return;
    b.x += b.vx;
    b.y += b.vy;
    if (b.frame_counter % b.anim_interval == 0) {
        ++b.anim_frame;
        if (b.param >= speed_up_param) {
            if (b.anim_interval > fastest_interval)
                --b.anim_interval;
            else
                b.anim_interval = fastest_interval;
        }
    }
    if (b.anim_frame > 7)
        b.anim_frame = 4;
    // a heading changed by a wall or the kind takes effect next frame
    set_velocity_from_heading(b);
}
