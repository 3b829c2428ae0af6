// The area-3 boss's gunner: released by the guns on the boss's pods and by
// its core, it flies out, slows to a stop and bursts into two rings of
// bullets. Once the boss is down every gunner explodes.
#include <cmath>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

using namespace boss3;

namespace {

constexpr int hp = 80;
constexpr int score_base = 320;
constexpr short circle_radius = 8;
constexpr double rough_radius = 16;
constexpr short box_half = 7;
constexpr double view_margin = 16;
constexpr double start_speed_base = 1.5;
// The gunner loses its whole start speed in 200 frames, shedding one two-hundredth of it each
// frame.
constexpr double slowing_frames = 200;
constexpr int glow_kind = 9;
constexpr int back_brightness = 192;
// The gunner grows from 60 to 100 by 5 a frame, reaching full size after 8 frames.
constexpr double first_scale = 60, scale_step = 5;
constexpr int fast_frame_every = 5, slow_frame_every = 2;
constexpr short spin_step = 2;

// Eight bullets spaced 128 units apart close a full 1024-unit ring.
constexpr int ring_bullets = 8;
constexpr short ring_spacing = 128;
constexpr int outer_ring_bullet = 5, inner_ring_bullet = 4;
constexpr double outer_ring_speed = 2.0, inner_ring_speed = 1.0;

void start(Enemy& e)
{
    e.state = enemy_live;
    e.hp = e.hp_max = hp;
    // The score is 320 at difficulty 0, 640 at difficulty 1, and so on.
    e.score_value = score_base * (difficulty + 1);
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = rough_radius;
    e.box_half_width = box_half;
    e.box_top = box_half;
    e.box_bottom = box_half;
    e.margin_x = view_margin;
    e.margin_y = view_margin;
    e.leave_off_screen = 0;
    // work_d1 keeps the start speed, work_d4 the current speed and work_d0 the fixed slowdown per
    // frame; fly reads all three.
    e.work_d1 = balance_speed(start_speed_base);
    e.airborne = 1;
    e.frame = 0;
    EnemyPart* glow = add_listed_part(e, 1, 0, glow_kind, 0, 0, 0, nullptr, 0);
    if (glow) glow->brightness = back_brightness;
    // the heading keeps the spawn angle; the drawn angle spins from a random start
    e.angle = static_cast<short>(sys_rand() % 1024);
    e.work_i2 = 1;
    e.facing = 0;
    e.work_d4 = e.work_d1;
    e.work_d0 = e.work_d1 / slowing_frames;
    e.scale = first_scale;
}

void burst(const Enemy& e)
{
    // Both rings are laid out from the heading cut to whole units. The inner ring sits 64 units
    // between the outer bullets and moves at half their speed.
    int heading = truncated_angle(e.heading);
    for (int i = 0; i < ring_bullets; ++i)
        spawn_enemy_bullet(outer_ring_bullet, 1, 0, 0, 0, e.x, e.y, outer_ring_speed,
                           reduce_angle(heading + ring_spacing * i), bullet_margin, 0);
    for (int i = 0; i < ring_bullets; ++i)
        spawn_enemy_bullet(inner_ring_bullet, 1, 0, 0, 0, e.x, e.y, inner_ring_speed,
                           reduce_angle(heading + ring_spacing * i + ring_spacing / 2), bullet_margin, 0);
}

void fly(Enemy& e)
{
    // Once the stage is clearing, every gunner turns to dying without a burst.
    if (stage_clear_state > 0) {
        e.state = enemy_dying;
        return;
    }
    e.scale = step_toward(e.scale, 100.0, scale_step);
    // The animation advances one frame in 5 while the speed is above a quarter of its start, then
    // one frame in 2.
    int every = e.work_d4 > e.work_d1 / 4 ? fast_frame_every : slow_frame_every;
    if (e.state_timer % every == 0) e.frame = static_cast<short>((e.frame + 1) % 8);
    // The constant slowdown ends exactly at 0, and that triggers the burst below.
    e.work_d4 = step_toward(e.work_d4, 0.0, e.work_d0);
    set_flight_velocity(e);
    // The drawn spin follows the horizontal direction of travel.
    e.angle = static_cast<short>(reduce_angle(e.angle + (e.vx > 0 ? spin_step : -spin_step)));
    // The burst and the dying state come before the wall move, so the gunner still moves this
    // frame and explodes on its next update.
    if (e.work_d4 == 0) {
        burst(e);
        e.state = enemy_dying;
    }
    short turned = 0;
    // wall_stopped kills the gunner. Any result of 0 or above takes the turned heading, and a
    // negative result leaves the heading as it was.
    int wall = fly_flyer(e, 0, &turned);
    if (wall == wall_stopped) e.state = enemy_dying;
    else if (wall >= 0) e.heading = turned;
}

}  // namespace

void update_boss_k33_area3(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        start(e);
        break;
    case enemy_live:
        fly(e);
        break;
    case enemy_dying:
        // The gunner gets one explosion, and its record is freed in the same update.
        explode_medium_std2(1, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default:
        break;
    }
}
