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
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"
#include "parts/shared/volley_hatch.h"
#include "platform/kit_sys.h"

namespace {

constexpr int interval_base = 64;
constexpr short interval_index = 1;
constexpr short leg_rough_radius = 32;
constexpr short closed_frame = 0, open_frame = 7;
constexpr short first_delay_step = 3;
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

void start_volley(EnemyPart& p)
{
    p.interval = scaled_interval(interval_base, interval_index);
    p.phase = volley_hatch_opening;
}

const VolleyHatch hatch = {interval_base, interval_index, first_delay_step, closed_frame, open_frame, is_held,
                           start_volley, fire_volley};

void update_hatch(EnemyPart& p)
{
    // the side the first volley's fan opens to, drawn as the hatch comes
    // live (the shared first update draws nothing, so the order holds)
    if (p.state == 1) p.work_i[0] = sys_rand() % 2 != 0 ? -1 : 1;
    update_volley_hatch(p, hatch);
}

}  // namespace

void update_part_k26_area4(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == gunship_fixed_frame) update_gunship_fixed_piece(p);
    else if (p.frame >= gunship_first_leg_frame && p.frame <= gunship_last_leg_frame) update_gunship_leg(p, leg_rough_radius);
    else update_hatch(p);
}
