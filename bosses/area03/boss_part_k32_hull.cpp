// The area-3 boss's part kind 32: the hull, the two invisible pods that
// circle at its sides, their covers, and the six guns on the pods that
// release gunners while the body hovers.
#include <cmath>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

using namespace boss3;

namespace {

// The frame number picks each part's role in update_boss_part_k32_area3; frames 3, 4, 5 and any
// value not listed all run run_hull_or_pod.
constexpr int gun_frame = 0;
constexpr int left_cover_frame = 1, right_cover_frame = 2;
constexpr int hull_frame = 3;
constexpr int left_pod_frame = 4, right_pod_frame = 5;

constexpr short hull_radius = 75, hull_circle_y = 70;
constexpr double hull_rough_radius = 96;
constexpr double cover_rough_radius = 96;
constexpr double gun_rough_radius = 32;
constexpr int placed_on_body_frames = 2;
constexpr double lag_share = 0.25;        // the hull and pods lag behind the body's sway
// Each pod sits 120 px to its side and 8 px below, and circles with a radius of 8 px.
constexpr double pod_side = 120, pod_drop = 8, pod_circle = 8;
constexpr double pod_turn = 8;

constexpr int release_wait = 96;
constexpr double gunner_ahead = 12;
constexpr double release_recoil = 16;

// Pods go through start_hull too, so they get the same hp of -1 and the same hit circle: radius
// 75, 70 px below the part's centre.
void start_hull(EnemyPart& p)
{
    p.state = 2;
    p.hp = p.hp_max = -1;
    p.collision_class = 2;
    p.damage_mode = 1;
    p.hit_radius[0] = hull_radius;
    p.hit_x[0] = 0;
    p.hit_y[0] = hull_circle_y;
    p.rough_radius = hull_rough_radius;
}

void run_hull_or_pod(EnemyPart& p)
{
    if (p.state == 1) start_hull(p);
    // the wreck carries them down with it
    if (p.state < 2) return;
    if (p.age < placed_on_body_frames) {
        place_part_on_owner(p);
    } else {
        double old_x = p.x, old_y = p.y;
        place_part_on_owner(p);
        // Each frame the part covers a quarter of the way to where the owner would place it. If
        // the owner moves 8 px, the part moves 2 px, then 1.5, and so on.
        p.x = old_x + (p.x - old_x) * lag_share;
        p.y = old_y + (p.y - old_y) * lag_share;
    }
    if (p.frame == hull_frame) return;
    // Pods only: work_d[0] is the circling angle; the left pod's rises 8 per frame and the right
    // pod's falls, so they circle in opposite directions over 128 frames, with mirrored x.
    int a = truncated_angle(p.work_d[0]);
    double around = pod_circle * cos_table[a];
    p.offset_y = pod_drop + pod_circle * sin_table[a];
    if (p.frame == left_pod_frame) {
        p.offset_x = -pod_side - around;
        p.work_d[0] = std::fmod(p.work_d[0] + pod_turn, 1024.0);
    } else if (p.frame == right_pod_frame) {
        p.offset_x = pod_side + around;
        p.work_d[0] = std::fmod(p.work_d[0] - pod_turn + 1024.0, 1024.0);
    }
}

void run_cover(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = cover_rough_radius;
    }
    // Covers follow their parent part and start with no hp or hit circle set here.
    if (p.state >= 2) place_part_on_parent(p);
}

void start_gun(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = gun_rough_radius;
    p.interval = scaled_interval(release_wait, 2);
    // the three guns of a pod take turns: 0, a third and two thirds of the wait
    p.countdown = p.interval * ((p.list_index - 1) % 5) / 3;
}

void run_gun(EnemyPart& p, const Enemy& body)
{
    // Any state from 3 on bursts the gun and removes it.
    if (p.state >= 3) {
        explode_medium_std2(1, p.x, p.y, 1);
        p.state = 0;
        return;
    }
    if (p.state == 1) start_gun(p);
    if (p.state != 2) return;
    place_part_on_parent(p);
    pull_part_back_by_recoil(p);
    // The fire clock is held while the body is not attacking or the robot is destroyed; on its
    // tick the wait is taken again and a release cycle starts.
    if (run_fire_clock(p, body.phase != attacking || player.destroyed_timer != 0)) {
        p.interval = scaled_interval(release_wait, 2);
        p.phase = 1;
        p.counter = 0;
    }
    // step_release returns 1 on one frame of the cycle; only then is the gunner spawned, 12 px
    // ahead along the gun's angle.
    if (!step_release(p)) return;
    request_sound(release_sound);
    spawn_enemy(gunner_from_gun_id, static_cast<short>(truncated_angle(p.base_angle)),
                rotated_offset_x(p.x, gunner_ahead, 0, p.base_angle), rotated_offset_y(p.y, gunner_ahead, 0, p.base_angle),
                -1, -1, 0, 0, 0, 0, 0);
    // The recoil is pulled back each frame by pull_part_back_by_recoil above.
    p.recoil = release_recoil;
}

}  // namespace

void update_boss_part_k32_area3(EnemyPart& p)
{
    if (!p.owner) return;
    switch (p.frame) {
    case gun_frame: run_gun(p, *p.owner); break;
    case left_cover_frame:
    case right_cover_frame: run_cover(p); break;
    default: run_hull_or_pod(p); break;
    }
}
