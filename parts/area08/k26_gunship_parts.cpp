// Part kind 26 of the extra area: the gunship's three-segment leg, its beam
// gun and its ring hatch. The hatch opens the attacks for both: a ring of
// sixteen bullets, then a beam, in turns.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/escort_beam_gun.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int first_gun_frame = 3, first_hatch_frame = 8;
constexpr int beam_gun_position = 4;  // in the owner's list 2
constexpr int interval_base = 48;
constexpr short opening = 1, open = 2;
constexpr short open_frame = 15;
constexpr int frame_beat = 3;
constexpr short volley_phase = 16, closing_phase = 32;
constexpr int ring_bullet = 17;
constexpr short ring_speed_class = 2;
constexpr int ring_bullets = 16;
constexpr int ring_param_step = 64;
constexpr double ring_speed = 1.2;
constexpr double ring_margin = 64;

EnemyPart* beam_gun_of(const EnemyPart& p) { return listed_part(*p.owner, 2, beam_gun_position); }

bool is_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || o.phase < 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 ||
           is_outside_view(o.x, o.y, 0, 1.0);
}

void open_attack(EnemyPart& p)
{
    if (p.counter == 0) {
        p.phase = opening;
    } else if (EnemyPart* beam = beam_gun_of(p)) {
        beam->phase = 1;
    }
    p.counter = p.counter == 0 ? 1 : 0;
    p.interval = scaled_interval(interval_base, 0);
}

// The bullets leave along one angle; the bullet kind spreads them by its
// parameter.
void fire_ring(const EnemyPart& p)
{
    double y = p.y + p.hit_offset_y;
    double a = aim_at_player(ring_speed_class, p.x, y, ring_speed);
    for (int i = 0; i < ring_bullets; ++i)
        spawn_enemy_bullet(ring_bullet, 1, 0, ring_speed_class, i * ring_param_step, p.x, y, ring_speed, a, ring_margin,
                           0);
}

void run_hatch(EnemyPart& p)
{
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    if (run_fire_clock(p, is_held(p))) open_attack(p);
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
        if (p.phase == volley_phase) fire_ring(p);
        if (p.phase == closing_phase) p.phase = 0;
    } else if (p.frame > first_hatch_frame && p.age % frame_beat == 0) {
        --p.frame;
    }
    const EnemyPart* beam = beam_gun_of(p);
    if (beam && beam->phase > 0) p.countdown = 0;
}

void update_ring_hatch(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(interval_base, 0);
        p.counter = 0;
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 4);
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 2) run_hatch(p);
}

}  // namespace

void update_part_k26_area8(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame < first_gun_frame)
        update_part_k27_area4(p);
    else if (p.frame < first_hatch_frame)
        update_escort_beam_gun(p, false);
    else
        update_ring_hatch(p);
}
