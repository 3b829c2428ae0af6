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
#include "parts/part_members.h"
#include "parts/shared/escort_beam_gun.h"
#include "parts/shared/part_routines.h"
#include "parts/shared/volley_hatch.h"

namespace {

constexpr int first_gun_frame = 3, first_hatch_frame = 8;
constexpr int beam_gun_position = 4;  // in the owner's list 2
constexpr int interval_base = 48;
constexpr short open_frame = 15;
constexpr short first_delay_step = 4;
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

void start_attack(EnemyPart& p)
{
    if (p.counter == 0) {
        p.phase = volley_hatch_opening;
    } else if (EnemyPart* beam = beam_gun_of(p)) {
        beam->phase = 1;
    }
    p.counter = p.counter == 0 ? 1 : 0;
    p.interval = scaled_interval(interval_base, 0);
}

// The bullets leave along one angle; the bullet kind spreads them by its
// parameter.
void fire_ring(EnemyPart& p)
{
    double y = p.y + p.hit_offset_y;
    double a = aim_at_player(ring_speed_class, p.x, y, ring_speed);
    for (int i = 0; i < ring_bullets; ++i)
        spawn_enemy_bullet(ring_bullet, 1, 0, ring_speed_class, i * ring_param_step, p.x, y, ring_speed, a, ring_margin,
                           0);
}

const VolleyHatch ring_hatch = {interval_base, 0, first_delay_step, first_hatch_frame, open_frame, is_held,
                                start_attack, fire_ring};

void update_ring_hatch(EnemyPart& p)
{
    update_volley_hatch(p, ring_hatch);
    if (p.state != 2) return;
    // the pause before the next attack starts when the beam ends
    const EnemyPart* beam = beam_gun_of(p);
    if (beam && beam->phase > 0) p.countdown = 0;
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
