// Part kind 25 of area 4: the pieces of the gunship. Its pod launcher pushes
// a roller out beside the hull and lets it go; a pod shot while it is out
// comes back retracted and whole as long as the gunship lives.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/shared/step_toward.h"
#include "parts/area04/k25_k26_gunship_pieces.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int pod_hp = 140;
constexpr int pod_damage_class = 4;
constexpr int interval_base = 96;
constexpr short interval_index = 1;
constexpr short last_picture = 7;
constexpr int picture_beat = 4;
constexpr double pushed_out = -21;
constexpr double push_step = 1.4, pull_step = 1.0;
// Pod phases: 0 idle, 1 pushing out, 2 and up counting toward release.
constexpr short pushing = 1, released_check = 3;
constexpr int release_base = 4;
constexpr short release_index = 2;
constexpr int release_lead = 8;
constexpr int roller_id = 217;
constexpr double release_side = 9;
constexpr short roller_flags = 8;
// A part state, not a phase. restore_pod replaces it with 2 or 0.
constexpr short restoring = 4;
constexpr short leg_rough_radius = 16;

void start_pod(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = 16;
    p.angle = 0;
    p.hp = pod_hp;
    p.hp_max = pod_hp;
    // Score: 4 times floor(sqrt(140)) is 44, times difficulty + 1, times 10. At difficulty 0 that
    // is 440.
    p.score_value = std::max(2, 4 * static_cast<int>(std::sqrt(static_cast<double>(pod_hp)))) * (difficulty + 1) * 10;
    p.hit_radius[0] = 5;
    p.hit_x[0] = -5;
    p.hit_y[0] = 0;
    p.hit_radius[1] = 7;
    p.hit_x[1] = 6;
    p.hit_y[1] = 0;
    p.collision_class = 0;
    p.damage_mode = 1;
    p.contact_damage = damage_of_class(pod_damage_class);
    p.phase = 0;
    p.interval = scaled_interval(interval_base, interval_index);
    p.countdown = scaled_first_delay(*p.owner, p.interval, 1, 3);
    p.counter = 0;
    p.frame = 1;
}

// Back in the hull, whole and out of reach; gone with a dying gunship.
void restore_pod(EnemyPart& p)
{
    p.offset_x = 0;
    place_part_on_owner(p);
    p.hp = p.hp_max;
    p.collision_class = 0;
    p.countdown = 0;
    // A pod whose gunship is not in state 2 goes to state 0.
    p.state = p.owner->state == 2 ? 2 : 0;
}

bool is_held(const EnemyPart& p)
{
    const Enemy& o = *p.owner;
    return player.destroyed_timer != 0 || !is_player_in_front_of_part(p) || o.appear_phase != 0 ||
           is_outside_view(o.x, o.y, 0, 1.0);
}

// true when the pod was let go (the part is then back in the hull)
bool try_release(EnemyPart& p)
{
    // Release waits until phase reaches scaled_interval(4, 2) + 8.
    if (p.phase < scaled_interval(release_base, release_index) + release_lead) return false;
    // The roller appears 9 to the left for facing 0, and 9 to the right otherwise.
    double x = p.facing == 0 ? p.x - release_side : p.x + release_side;
    // The roller takes the pod's picture plus 8 and its remaining hp, so damage dealt before
    // release carries over.
    spawn_enemy(roller_id, 0, x, p.y, -1, p.facing, static_cast<short>(p.frame + roller_flags), 0, 0,
                static_cast<short>(p.hp), 0);
    // restore_pod overwrites this state with 2 or 0 within the same call.
    p.state = restoring;
    p.phase = 0;
    restore_pod(p);
    return true;
}

void run_pod(EnemyPart& p)
{
    // The picture cycles 0 to 7, one step every 4 updates of age.
    if (p.age % picture_beat == 0 && ++p.frame > last_picture) p.frame = 0;
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    if (run_fire_clock(p, is_held(p))) {
        p.interval = scaled_interval(interval_base, interval_index);
        p.phase = pushing;
        // Pushing out sets collision_class to 2; restore_pod puts 0 back.
        p.collision_class = 2;
    }
    if (p.phase == pushing) {
        p.offset_x = step_toward(p.offset_x, pushed_out, push_step);
        if (p.offset_x == pushed_out) {
            p.phase = released_check;
            if (try_release(p)) return;
        } else {
            p.offset_x = step_toward(p.offset_x, 0.0, pull_step);
        }
    } else if (p.phase >= 2) {
        ++p.phase;
        if (try_release(p)) return;
    } else {
        p.offset_x = step_toward(p.offset_x, 0.0, pull_step);
    }
    p.angle = 0;
}

void update_pod(EnemyPart& p)
{
    if (p.state == 1) start_pod(p);
    if (p.state == 3) {
        // A shot pod bursts and is restored in the same update, whole and back in the hull.
        explode_small(1, p.x, p.y);
        p.state = restoring;
    }
    if (p.state == restoring) {
        restore_pod(p);
        return;
    }
    if (p.state == 2) run_pod(p);
}

}  // namespace

void update_part_k25_area4(EnemyPart& p)
{
    if (!p.owner) return;
    // Frame 12 is the fixed hull piece and frames 8 to 11 are the leg; every other frame is the
    // pod.
    if (p.frame == gunship_fixed_frame) update_gunship_fixed_piece(p);
    else if (p.frame >= gunship_first_leg_frame && p.frame <= gunship_last_leg_frame) update_gunship_leg(p, leg_rough_radius);
    else update_pod(p);
}
