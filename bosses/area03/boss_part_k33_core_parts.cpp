// The area-3 boss core's part kind 33: the gun at its centre that fires
// aimed bursts, the four corner releasers that turn with the spin and
// release gunners, and the invisible centre part that holds the spin and
// releases gunners behind the core's path.
#include "bosses/area03/boss_shared.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

using namespace boss3;

namespace {

constexpr int gun_frame = 0;
constexpr int releaser_frame = 2;
constexpr double rough_radius = 32;
constexpr int gun_wait = 64;
constexpr int releaser_wait = 48;
constexpr double gun_turn = 8;
constexpr int gun_first_shot_step = 32;
constexpr int gun_shot_every = 20;
constexpr int gun_shots = 10;
constexpr short alpha_blend = 2;
constexpr double release_recoil = 16;
constexpr int core_charging = 3;   // the core's movement steps from the charge on

void run_gun(EnemyPart& p)
{
    if (p.state >= 3) {
        explode_medium_std2(1, p.x, p.y, 1);
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = rough_radius;
        p.interval = scaled_interval(gun_wait, 0);
        p.countdown = 0;
    }
    place_part_on_owner(p);
    p.base_angle = turn_toward_angle(angle_to_point(p.x, p.y, player_target_x(), player_target_y()), p.base_angle,
                                     gun_turn);
    p.angle = p.base_angle;
    if (run_fire_clock(p, player.destroyed_timer != 0)) {
        p.counter = 0;
        p.phase = 1;
    }
    if (p.phase < 1) return;
    ++p.phase;
    p.countdown = 0;
    if (p.phase <= gun_first_shot_step || p.phase % gun_shot_every != 0) return;
    ++p.counter;
    if (p.counter <= gun_shots)
        spawn_enemy_bullet(aimed_bullet, 1, 0, 0, 0, rotated_offset_x(p.x, gun_muzzle, 0, p.base_angle),
                           rotated_offset_y(p.y, gun_muzzle, 0, p.base_angle), gun_shot_speed, p.base_angle,
                           bullet_margin, 0);
    else
        p.phase = 0;
}

// The releasers and the centre part: no death of their own; they go on
// until the core is freed.
void run_releaser(EnemyPart& p, const Enemy& core)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = rough_radius;
        if (p.frame == releaser_frame) {
            p.interval = scaled_interval(releaser_wait, 0);
            p.blend_mode = alpha_blend;
            p.blend_value = 0;
            p.back_brightness = 255;
        }
        p.countdown = 0;
    }
    if (p.state < 2) return;
    // taken before this frame's placement: outward for a releaser, behind
    // the core's last move for the centre part
    p.base_angle = angle_to_point(core.x, core.y, p.x, p.y);
    p.angle = p.base_angle;
    p.blend_value = core.blend_value;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    if (run_fire_clock(p, player.destroyed_timer != 0 || p.blend_value < 255 || core.spawn_value >= core_charging)) {
        p.counter = 0;
        p.phase = 1;
    }
    if (!step_release(p)) return;
    request_sound(release_sound);
    spawn_enemy(gunner_from_core_id, static_cast<short>(truncated_angle(p.base_angle)), core.x, core.y, -1, -1, 0, 0,
                0, 0, 0);
    p.recoil = release_recoil;
}

}  // namespace

void update_boss_part_k33_area3(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == gun_frame) run_gun(p);
    else run_releaser(p, *p.owner);
}
