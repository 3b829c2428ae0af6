// Part kind 21 of the extra area: the spinner's saw (frame 0) and its six
// beam guns, which turn with the spinner's spin and take turns: each pushes
// out and fires a beam, then starts the saw for a charge, and so on.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/area08/k21_k22_k24_k28_k29_saw.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr double saw_radius = 48;
constexpr double gun_radius = 48;
constexpr int interval = 96;           // unscaled: the six guns fire together
constexpr int first_countdown = 48;
constexpr double owner_view_margin = 192;
constexpr int behind = 0, saw_entry = 0;   // listed_part's name for list 1
constexpr short pushing_out = 1, warning_phase = 480;
constexpr double pushed_out = 24, push_step = 2.4, pull_step = 1.6;
// The beam: no kick (the guns turn with the spinner), the muzzle 8 px out.
constexpr BoundBeam gun_beam{warning_phase, 380, 179, 8.0, 16, se_enemy_beam_first + 1, 0.0};
constexpr short going = 4;

void place_on_spinning_owner(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    double a = reduce_angle_double(p.angle + o.work_d2);
    p.base_angle = a;
    p.angle = a;
    p.x = rotated_offset_x(o.x, p.offset_x, p.offset_y, a);
    p.y = rotated_offset_y(o.y, p.offset_x, p.offset_y, a);
    pull_part_back_by_recoil(p);
}

bool is_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || o.appear_phase != 0 || is_outside_view(o.x, o.y, owner_view_margin, 1.0);
}

void run_beam_gun(EnemyPart& p)
{
    p.collidable = 1;
    place_on_spinning_owner(p);
    EnemyPart* saw = listed_part(*p.owner, behind, saw_entry);
    if (run_fire_clock(p, is_held(p))) {
        if (p.work_i[0] == 0) {
            p.phase = pushing_out;
            p.counter = 0;
        } else if (saw) {
            saw->phase = 1;
        }
        p.work_i[0] = (p.work_i[0] + 1) % 2;
    }
    if (p.phase == pushing_out) {
        p.offset_x = step_toward(p.offset_x, pushed_out, push_step);
        if (p.offset_x == pushed_out) {
            p.countdown = 0;
            p.phase = warning_phase;
            p.work_i[1] = 0;
        }
    } else if (p.phase > pushing_out) {
        p.countdown = 0;
        count_down_bound_beam(p, gun_beam);
    } else {
        p.work_i[1] = 0;
        p.offset_x = step_toward(p.offset_x, 0.0, pull_step);
    }
    if (saw && saw->phase > 0) p.countdown = 0;
}

}  // namespace

void update_part_k21_area8(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == 0) {
        update_saw_part(p, saw_radius);
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = gun_radius;
        p.interval = interval;
        p.counter = 0;
        p.work_i[0] = 0;
        p.countdown = first_countdown;
        p.base_angle = p.angle;
    }
    if (p.state == 3) {
        p.state = going;
        return;
    }
    if (p.state == going) {
        p.state = 0;
        return;
    }
    if (p.state == 2) run_beam_gun(p);
}
