// Part kind 26 of area 4: the pieces of the heavy gunship. Its bullet hatch
// opens toward the robot and fires one lead bullet with a fan of twelve
// followers, mirrored from one volley to the next.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/area04/k25_k26_gunship_pieces.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int interval_base = 64;
constexpr short interval_index = 1;
constexpr short leg_rough_radius = 32;
constexpr short open_frame = 7;
constexpr int frame_beat = 3;
constexpr short opening = 1, open = 2;
constexpr short volley_phase = 16, closing_phase = 32;
constexpr double shot_speed = 1.2;
constexpr double shot_margin = 64;
constexpr int lead_bullet = 19, follower_bullet = 20;
constexpr int follower_params[12] = {104, 112, 120, 128, 204, 212, 220, 228, 304, 312, 320, 328};

bool is_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 ||
           is_outside_view(o.x, o.y, 0, 1.0);
}

void fire_volley(EnemyPart& p)
{
    double y = p.y + p.hit_offset_y;
    double a = aim_at_player(0, p.x, y, shot_speed);
    a = p.facing == 0 ? clamp_angle_to_arc(256, 768, 0, a) : clamp_angle_to_arc(768, 1280, 0, a);
    spawn_enemy_bullet(lead_bullet, 1, 0, 0, 0, p.x, y, shot_speed, a, shot_margin, 0);
    int w = p.work_i[0];
    for (int param : follower_params)
        spawn_enemy_bullet(follower_bullet, 1, 0, 0, static_cast<short>(w * param), p.x, y, shot_speed, a,
                           shot_margin, 0);
    p.work_i[0] = -w;
}

void run_hatch(EnemyPart& p)
{
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    if (run_fire_clock(p, is_held(p))) {
        p.interval = scaled_interval(interval_base, interval_index);
        p.phase = opening;
    }
    if (p.phase == opening) {
        p.countdown = 0;
        if (++p.work_i[1] % frame_beat == 0) ++p.frame;
        if (p.frame == open_frame) {
            p.work_i[1] = 0;
            p.phase = open;
        }
    } else if (p.phase >= open) {
        ++p.phase;
        p.countdown = 0;
        if (p.phase == volley_phase) fire_volley(p);
        if (p.phase == closing_phase) p.phase = 0;
    } else if (p.age % frame_beat == 0 && p.frame > 0) {
        --p.frame;
    }
}

void update_hatch(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(interval_base, interval_index);
        p.counter = 0;
        p.work_i[0] = sys_rand() % 2 != 0 ? -1 : 1;
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 3);
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 2) run_hatch(p);
}

}  // namespace

void update_part_k26_area4(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == gunship_fixed_frame) update_gunship_fixed_piece(p);
    else if (p.frame >= gunship_first_leg_frame && p.frame <= gunship_last_leg_frame) update_gunship_leg(p, leg_rough_radius);
    else update_hatch(p);
}
