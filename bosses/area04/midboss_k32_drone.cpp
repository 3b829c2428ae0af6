// The drone the area-4 mid-boss's launcher releases: it flies straight
// along the side it was launched to, speeding up, fires a pair of shots
// above and below its path on a beat, and bursts on the robot.
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// The drone's starting hit points come from spawn_value at 328; this value only sets hp_max and
// the score.
constexpr int drone_hp = 280;
// Two circles along the body: radius 7 centred 7 behind the middle, and radius 10 centred 9 ahead
// of it.
constexpr signed char circles[2][3] = {{7, -7, 0}, {10, 9, 0}};  // radius, x, y
constexpr short box = 12;
constexpr double rough_radius = 24;
// margin_x also drives the check at 378, which frees the drone once its screen x is more than 88
// off either edge.
constexpr double margin_x = 88, margin_y = 56;
constexpr int contact_class = 5;
constexpr double top_speed = 4.8;
constexpr double top_speed_cap = 16;
// work_d1, the per-frame step that step_toward takes toward top speed, is a sixteenth of that
// speed.
constexpr double acceleration_share = 0.0625;
// Kept in work_i1, this offsets each shot of a pair from the heading, a quarter of the 1024-unit
// turn that the +512 reversal elsewhere implies.
constexpr int shot_angle = 256;
constexpr int shot_kind = 18;
constexpr double shot_speed = 1.8, shot_margin = 64, muzzle = 11;
constexpr int tile_damage = 10000;
constexpr int stuck_limit = 3;
constexpr double screen_width = 448;
constexpr int picture_frames = 8;
constexpr int picture_ticks = 4;
constexpr int burst_effect = 1;

// Fields in this kind's roles.
int& fire_interval(Enemy& e) { return e.work_i0; }
int& stuck_count(Enemy& e) { return e.work_i2; }

// The hatch passes the starting hit points in spawn_value and the facing in cell_row, so both must
// be set before the first update.
void start_drone(Enemy& e)
{
    e.hp_max = drone_hp;
    e.hp = e.spawn_value;
    e.state = enemy_live;
    e.score_value = boss_score_value(drone_hp);
    for (int c = 0; c < 2; ++c) {
        e.hit_radius[static_cast<size_t>(c)] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.rough_radius = rough_radius;
    e.margin_x = margin_x;
    e.margin_y = margin_y;
    // the hatch passes its facing as the map row
    e.facing = static_cast<short>(e.cell_row);
    // Facing 0 flies at heading 512, half a turn from heading 0.
    e.heading = e.facing == 0 ? 512 : 0;
    e.work_d4 = 0;
    e.airborne = 1;
    e.contact_damage = -damage_of_class(contact_class);
    // Frames between pairs: for example, difficulty 3 gives (8 - 3) * 2 = 10.
    fire_interval(e) = (8 - difficulty) * 2;
    double top = scaled_speed(1, top_speed);
    // The balance-scaled top speed is capped at 16.
    e.work_d0 = top > top_speed_cap ? top_speed_cap : top;
    e.work_d1 = e.work_d0 * acceleration_share;
    e.work_i1 = shot_angle;
}

void fly(Enemy& e)
{
    // The picture advances every fourth tick of state_timer and cycles through frames 0-7.
    if (e.state_timer % picture_ticks == 0) e.frame = static_cast<short>((e.frame + 1) % picture_frames);
    e.work_d4 = step_toward(e.work_d4, e.work_d0, e.work_d1);
    // Only vx is set, from the heading's cosine and the current speed, so the path keeps to one
    // line across.
    e.vx = cos_table[truncated_angle(e.heading)] * e.work_d4;
    // nothing holds the count and it starts at 0, so it meets its interval
    // before it could pass it
    if (run_fire_clock(e.counter, fire_interval(e), false)) {
        // Shots leave 11 ahead of the centre on the side it faces.
        double mx = e.facing == 0 ? e.x + muzzle : e.x - muzzle;
        spawn_enemy_bullet(shot_kind, 1, 0, 0, 0, mx, e.y, shot_speed, reduce_angle_double(e.heading - e.work_i1),
                           shot_margin, 0);
        spawn_enemy_bullet(shot_kind, 1, 0, 0, 0, mx, e.y, shot_speed, reduce_angle_double(e.heading + e.work_i1),
                           shot_margin, 0);
    }
    double old_x = e.x;
    int wall = fly_flyer(e, tile_damage, nullptr, circle_mode_break);
    // A wall contact on a frame that left x unchanged counts as stuck; three such frames in a row
    // kill the drone, and any other frame resets the count.
    if (wall >= 0 && e.x == old_x) {
        if (++stuck_count(e) >= stuck_limit) {
            e.state = enemy_dying;
            return;
        }
    } else {
        stuck_count(e) = 0;
    }
    double sx = screen_coordinate(e.x, scroll_x, screen_shake.offset_x);
    // Leaving the screen frees the drone outright, with no burst.
    if (sx < -margin_x || sx > screen_width + margin_x) e.state = enemy_free;
}

}  // namespace

void update_midboss_k32_area4(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_drone(e); break;
    case enemy_live: fly(e); break;
    case enemy_dying:
        // The burst effect gets a random angle from 0 to 1023.
        spawn_effect(burst_effect, static_cast<short>(sys_rand() % 1024), e.x, e.y, 0, 0, 0, 1.0);
        explode_medium(1, e.x, e.y, 1, 1);
        // The drone is freed in the same update that it dies, so there is no wreck phase.
        e.state = enemy_free;
        break;
    default: break;
    }
}
