// Part kind 21 of area 1: a gun pod under the hover pod. It glows up when
// its owner orders a volley and fires a three-way spread once, 32 frames
// after the glow is full.
#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/area_guns.h"

namespace {

constexpr short full_glow = 255;
// glow_down is twice glow_up, so the glow fades faster than it builds.
constexpr short glow_up = 8, glow_down = 16;
constexpr int volley_delay = 32;
constexpr short volley_out = 2;
constexpr int bullet_kind = 0;
constexpr double shot_speed = 1.8;
constexpr int spread = 96;
constexpr double side_margin = 32, centre_margin = 64;

}  // namespace

// Runs one frame: state 3 drops to 0 and stops, state 1 sets up an unlit additive glow and becomes
// 2, and only state 2 with an owner follows the owner and glows or fires.
void update_part_k21_area1(EnemyPart& p)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 16;
        p.countdown = 0;
        p.work_d[0] = 0;
        p.work_d[1] = 0;
        p.blend_mode = blend_additive;
        p.blend_value = 0;
    }
    if (p.state != 2 || !p.owner) return;
    place_part_on_owner(p);
    if (p.phase > 0) {
        p.blend_value = step_toward<short>(p.blend_value, full_glow, glow_up);
        // Until the glow is full the countdown is held at 0, so volley_delay is reached only by
        // frames spent at full glow.
        if (p.blend_value < full_glow) {
            p.countdown = 0;
        } else if (p.countdown == volley_delay) {
            fire_area_bullet(bullet_kind, p.x, p.y, shot_speed, reduce_angle_double(p.angle - spread), side_margin);
            fire_area_bullet(bullet_kind, p.x, p.y, shot_speed, reduce_angle_double(p.angle + spread), side_margin);
            fire_area_bullet(bullet_kind, p.x, p.y, shot_speed, p.angle, centre_margin);
            // volley_out is still above zero, so the glow stays full after the volley until the
            // phase is cleared.
            p.phase = volley_out;
        }
    } else {
        p.countdown = 0;
        p.blend_value = step_toward<short>(p.blend_value, 0, glow_down);
        // Phase returns to 0 only when the glow has faded out completely.
        if (p.blend_value == 0) p.phase = 0;
    }
}
