// The launch hatch family (area 6 launches drones, the extra area missiles),
// and the beat by which the area-2 and crawler hatches open and close.
#include "parts/shared/launch_hatch.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short open_frame = 7;
constexpr int frame_beat = 3;          // frames per picture while opening or closing
constexpr int lead_in = 16;            // open phases before the first launch
constexpr double reach = 448;
constexpr double view_margin = 32;

bool is_held(const EnemyPart& p)
{
    double dx = player_target_x() - p.x, dy = player_target_y() - p.y;
    return player.destroyed_timer != 0 || std::sqrt(dx * dx + dy * dy) > reach || p.owner->phase < 0 ||
           is_outside_view(p.x, p.y, view_margin, 1.0);
}

void run_attack(EnemyPart& p, const LaunchHatchValues& v)
{
    p.countdown = 0;
    // not run_hatch_beat's opening: this family counts on in the frame it opens
    if (p.frame < open_frame && p.age % frame_beat == 0) ++p.frame;
    if (p.frame != open_frame) return;
    ++p.phase;
    if (p.phase <= lead_in || p.phase % scaled_interval(v.launch_step_base, 2) != 0) return;
    ++p.counter;
    if (p.counter <= v.launches) v.launch(p);
    if (p.counter == v.launches + 1) p.phase = 0;
}

}  // namespace

bool run_hatch_beat(EnemyPart& p)
{
    bool beat = p.age % frame_beat == 0;
    if (p.phase <= 0) {
        if (beat && p.frame > 0) --p.frame;
        return false;
    }
    p.countdown = 0;
    if (p.frame < open_frame) {
        if (beat) ++p.frame;
        return false;
    }
    return true;
}

void update_launch_hatch(EnemyPart& p, const LaunchHatchValues& v)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(v.interval_base, 0);
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, v.first_delay_step);
        p.counter = 0;
        p.work_i[0] = 0;
        p.work_i[1] = -1;
    }
    if (p.state == 3) {
        p.frame = -1;
        p.state = part_destroyed;
    }
    // Kept on purpose: a destroyed hatch (state 5) still rides its owner's
    // wreck, counts, opens out of its hidden picture and launches until the
    // owner is freed, as the hatch does from state 2 on. It is never hit
    // again; the owner's wait ends it with the owner.
    if (p.state < 2) return;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);

    if (run_fire_clock(p, is_held(p))) {
        p.interval = scaled_interval(v.interval_base, 0);
        p.phase = 1;
        p.counter = 0;
    }
    if (p.phase > 0) run_attack(p, v);
    else if (p.frame > 0 && p.age % frame_beat == 0) --p.frame;
}
