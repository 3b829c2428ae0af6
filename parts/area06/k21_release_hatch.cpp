// Part kind 21 of area 6: the release hatch of the spinner (and its looped
// ornament). The hatch bobs with the spinner, opens on its beat and lets one
// orb out per attack.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int first_ornament_frame = 8, last_ornament_frame = 15;
constexpr int ornament_beat = 4;
constexpr short rough_radius = 24;
constexpr int interval_base = 80;
constexpr short first_delay_step = 4;
constexpr double bob_radius = 1.0;
constexpr double view_margin = 32;
constexpr short open_frame = 7;
constexpr int opening_beat = 3;        // phases per picture while opening
constexpr int closing_beat = 3;        // frames per picture while closing
constexpr int open_lead_in = 32;
constexpr int release_step_base = 10;
constexpr int last_phase = 128;
constexpr int orb_spawn_id = 215;      // kind 23 in band 800-959
constexpr double release_reach = 16;
constexpr double release_recoil = 7.0;

void update_ornament(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = rough_radius;
        p.angle = 0;
    }
    place_part_on_owner(p);
    if (p.state == 2 && p.age % ornament_beat == 0 && ++p.frame > last_ornament_frame)
        p.frame = first_ornament_frame;
}

bool is_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || o.appear_phase != 0 || is_outside_view(o.x, o.y, view_margin, 1.0);
}

// the orb belongs to the spinner and learns which hatch let it out
void release_orb(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    Enemy* e = spawn_enemy(orb_spawn_id, static_cast<short>(a), p.x + release_reach * cos_table[a],
                           p.y + release_reach * sin_table[a], -1, -1, p.list_index, 0, 0, 0, 0);
    if (e) e->parent = p.owner;
    p.recoil = release_recoil;
}

void run_attack(EnemyPart& p)
{
    ++p.phase;
    p.countdown = 0;
    if (p.frame < open_frame && p.phase % opening_beat == 0) ++p.frame;
    if (p.phase > open_lead_in && p.frame == open_frame && p.phase % scaled_interval(release_step_base, 2) == 0) {
        ++p.counter;
        if (p.counter == 1) release_orb(p);
    }
    if (p.counter >= 2 && p.phase > last_phase) p.phase = 0;
}

void run_hatch(EnemyPart& p)
{
    Enemy& o = *p.owner;
    // not the bobbing mount: the hatch keeps the facing it was made with,
    // and its aim is its place on the spinner
    place_bobbing_part(p, false, bob_radius);
    // it points away from the spinner's centre
    p.base_angle = angle_to_point(o.x, o.y, p.x, p.y);
    if (run_fire_clock(p, is_held(p))) {
        p.interval = scaled_interval(interval_base, 0);
        p.phase = 1;
        // the first hatch turns the spinner's spin round
        if (p.list_index == 0) o.work_i1 = -o.work_i1;
    }
    if (p.phase > 0) {
        run_attack(p);
    } else {
        p.counter = 0;
        p.work_i[0] = p.work_i[1] = 0;
        for (double& w : p.work_d) w = 0;
        if (p.frame > 0 && p.age % closing_beat == 0) --p.frame;
    }
    p.angle = p.base_angle;
}

void update_hatch(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = rough_radius;
        p.interval = scaled_interval(interval_base, 0);
        p.counter = 0;
        p.base_angle = p.angle;
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, first_delay_step);
    }
    if (p.state == 2) run_hatch(p);
    else place_part_on_owner(p);
}

}  // namespace

void update_part_k21_area6(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame >= first_ornament_frame) update_ornament(p);
    else update_hatch(p);
}
