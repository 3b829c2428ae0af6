// The fall of the hatches and pods whose tile was broken.
#include "enemies/shared/torn_off_fall.h"

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy.h"
#include "enemies/shared/flyer_move.h"
#include "platform/kit_sys.h"

namespace {

constexpr double gravity = 0.09000000357627869;   // single-precision 0.09
constexpr short fallen_box_bottom = 4;
constexpr short left_wall = 0, right_wall = 512;

}  // namespace

void start_torn_off_fall(Enemy& e, const TornOffFall& f, short fallen_frame)
{
    // The effect's angle is a random draw masked by angle_mask.
    spawn_effect(f.effect, static_cast<short>(sys_rand() & angle_mask), e.x, e.y, 0, 0, 2, 1.0);
    e.airborne = 1;
    e.state = torn_off_falling_state;
    e.box_bottom = fallen_box_bottom;
    e.vx = 0;
    e.vy = 0;
    e.frame = fallen_frame;
}

void fall_torn_off(Enemy& e, const TornOffFall& f)
{
    e.vy += gravity;
    short half_width = 1;
    if (f.across > 0) {
        // A wall mount, angle 0 or 512, keeps half width 1; only a positive across writes the box.
        if (e.angle != left_wall && e.angle != right_wall) half_width = f.across;
        e.box_half_width = half_width;
    }
    // Tested before the move, so a record that leaves the view is freed without a burst.
    if (is_outside_view(e.x, e.y, e.rough_radius, 1.0)) {
        e.state = enemy_free;
        return;
    }
    // vx stays 0 from the start, so the fall is straight down; a negative result means no contact
    // and the fall goes on next frame.
    if (move_circle(&e.x, &e.y, half_width, 1, e.box_bottom, nullptr, 0, circle_mode_slide, 0, 0, e.x + e.vx,
                    e.y + e.vy, enemy_move_step) < 0) {
        return;
    }
    f.burst(e.x, e.y);
    e.state = enemy_free;
}
