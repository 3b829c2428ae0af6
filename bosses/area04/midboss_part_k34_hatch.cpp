// The area-4 mid-boss's part kind 34: the launcher's hatch, which creeps
// out, releases a drone and rearms at once even when shot, and the blank
// holders that only ride the body.
#include "bosses/area04/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr int hatch_hp = 280;
constexpr signed char hatch_circles[2][3] = {{7, -7, 0}, {10, 9, 0}};  // radius, x, y
constexpr double hatch_rough_radius = 24;
constexpr int hatch_contact_class = 5;
constexpr double hatch_home = -16, hatch_out = -40, hatch_first_offset = 16;
constexpr double hatch_creep = 1, hatch_push = 1.4;
constexpr int hatch_frame_ticks = 4;
constexpr double drone_side = 13;

// Hatch and holders ---------------------------------------------------------

void start_hatch(EnemyPart& h)
{
    h.state = 2;
    h.rough_radius = hatch_rough_radius;
    h.hp = h.hp_max = hatch_hp;
    h.score_value = boss_score_value(hatch_hp);
    for (int c = 0; c < 2; ++c) {
        h.hit_radius[static_cast<size_t>(c)] = hatch_circles[c][0];
        h.hit_x[c] = hatch_circles[c][1];
        h.hit_y[c] = hatch_circles[c][2];
    }
    h.damage_mode = 1;
    h.collision_class = 0;
    h.contact_damage = damage_of_class(hatch_contact_class);
    h.offset_x = hatch_first_offset;
    h.frame = 0;
}

void end_launch(EnemyPart& h)
{
    if (EnemyPart* launcher = h.parent_part) launcher->phase = a4_launch_done;
}

void release_drone(EnemyPart& h)
{
    double x = h.facing == 0 ? h.x - drone_side : h.x + drone_side;
    // the drone takes the hatch's facing as its map row and the hatch's
    // picture as its first one; a full band releases nothing
    spawn_enemy(a4_drone_spawn_id, 0, x, h.y, -1, h.facing, static_cast<short>(h.frame), 0, 0,
                static_cast<short>(h.hp), 0);
    h.phase = 0;
    h.state = 4;
    end_launch(h);
}

void run_hatch(EnemyPart& h)
{
    const Enemy& o = *h.owner;
    if (h.age % hatch_frame_ticks == 0) h.frame = (h.frame + 1) % (a4_hatch_last_frame + 1);
    h.facing = o.facing;
    place_part_on_parent(h);
    if (h.phase == 0) {
        h.offset_x = step_toward(h.offset_x, hatch_home, hatch_creep);
    } else if (h.phase == 1) {
        h.collision_class = 2;
        h.offset_x = step_toward(h.offset_x, hatch_out, hatch_push);
        // it creeps out at 0.4 a frame past its home
        if (h.offset_x != hatch_out) h.offset_x = step_toward(h.offset_x, hatch_home, hatch_creep);
        if (h.offset_x == hatch_out) h.phase = 2;
    } else {
        ++h.phase;
        if (h.phase == scaled_interval(4, 2) + 8) release_drone(h);
    }
}

void rearm_hatch(EnemyPart& h)
{
    h.offset_x = hatch_home;
    place_part_on_owner(h);
    h.hp = hatch_hp;
    h.collision_class = 0;
    h.state = 2;
    h.countdown = 0;
    if (h.owner->state != enemy_live) h.state = 0;
}

void update_hatch(EnemyPart& h)
{
    switch (h.state) {
    case 1: start_hatch(h); break;
    case 2: run_hatch(h); break;
    case 3:
        explode_medium(1, h.x, h.y, 1, 1);
        h.state = 4;
        h.phase = 0;
        end_launch(h);
        break;
    case 4: rearm_hatch(h); break;
    default: break;
    }
}

}  // namespace

void update_midboss_part_k34_area4(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.frame <= a4_hatch_last_frame && p.parent_part) {
        update_hatch(p);
        return;
    }
    // the loadout holder and the blank holders only ride the body
    if (p.state == 1) p.state = 2;
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    place_part_on_owner(p);
}
