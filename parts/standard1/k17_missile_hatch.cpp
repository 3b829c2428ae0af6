// Part kind 17 of the first set: the missile hatch on the back of the heavy
// drone. It opens, launches a fan of four homing missiles from straight
// ahead to nearly straight up, and closes again.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

// Runs the drone's missile hatch as a fire clock that waits through a scaled interval and then
// starts a burst. Each burst opens the hatch frame by frame, launches its missiles along a fan
// from one running angle, ends, and the hatch then closes one frame at a time while it is idle.
// The launch angle and step live in work_d[0] and work_d[1], and the launch count lives in
// work_i[0]. Part state 1 sets it up, 2 runs it, and 3 drops it back to 0.
constexpr double hatch_rough_radius = 48;
constexpr int slow_interval_base = 160;   // areas 1-3
constexpr int interval_base = 80;
constexpr int slow_areas_last = 3;
constexpr short first_delay_step = 3;
constexpr double launch_rise = 16;        // the missiles leave above the hatch
constexpr double view_margin = 16;
constexpr int open_frame = 7;
constexpr int open_beat = 4;              // burst frames per opening step
constexpr int launch_beat = 3;            // open frames per launch
constexpr int missiles = 4;
constexpr int homing_missile = 0;
constexpr double fan_step = 80;
constexpr int close_beat = 4;

int hatch_interval_base()
{
    // Read again at every trigger, so an area change takes effect from the next interval on.
    return area_of_stage(-1) <= slow_areas_last ? slow_interval_base : interval_base;
}

bool is_settled(short facing) { return facing == 0 || facing == 255; }

void start_hatch(EnemyPart& hatch)
{
    hatch.state = 2;
    hatch.rough_radius = hatch_rough_radius;
    hatch.interval = scaled_interval(hatch_interval_base(), 0);
    hatch.countdown = scaled_first_delay(*hatch.owner, hatch.interval, 0, first_delay_step);
    hatch.work_d[0] = 0;
    hatch.work_d[1] = 0;
}

void trigger(EnemyPart& hatch)
{
    hatch.interval = scaled_interval(hatch_interval_base(), 0);
    hatch.counter = 0;
    hatch.phase = 1;
    hatch.work_i[0] = 0;
    // Facing 0 starts at 512 and steps +80, giving 512, 592, 672 and 752. Any other facing starts
    // at 0 and steps -80.
    hatch.work_d[0] = hatch.facing == 0 ? 512 : 0;
    hatch.work_d[1] = hatch.facing == 0 ? fan_step : -fan_step;
}

void step_burst(EnemyPart& hatch, double px, double py)
{
    ++hatch.phase;
    hatch.countdown = 0;
    // Starting from frame 0, the hatch reaches frame 7 on phase 28, since one frame is added every
    // fourth phase.
    if (hatch.frame < open_frame) {
        if (hatch.phase % open_beat == 0) ++hatch.frame;
        return;
    }
    ++hatch.counter;
    // Launches happen at counter 3, 6, 9 and 12. Count 15 makes launches 5, which ends the burst.
    if (hatch.counter % launch_beat != 0) return;
    int& launches = hatch.work_i[0];
    ++launches;
    if (launches <= missiles) {
        spawn_heavy_projectile(homing_missile, 0, px, py, hatch.work_d[0], 0.0);
        hatch.work_d[0] = reduce_angle_double(hatch.work_d[0] + hatch.work_d[1]);
    }
    if (launches == missiles + 1) {
        hatch.phase = 0;
        hatch.counter = 0;
    }
}

}  // namespace

void update_part_k17_std1(EnemyPart& hatch)
{
    if (hatch.state == 3) {
        hatch.state = 0;
        return;
    }
    if (!hatch.owner) return;
    if (hatch.state == 1) start_hatch(hatch);
    if (hatch.state != 2) return;
    const Enemy& owner = *hatch.owner;
    hatch.facing = owner.facing;
    place_part_on_owner(hatch);
    pull_part_back_by_recoil(hatch);
    // drawn at the flyer's own angle whichever way it faces
    hatch.base_angle = reduce_angle_double(hatch.facing == 0 ? owner.angle + 512.0 : owner.angle);
    // Also the point tested against the view, so the hatch holds fire while this point is off
    // screen.
    double px = hatch.x, py = hatch.y + hatch.hit_offset_y - launch_rise;

    bool gated = player.destroyed_timer != 0 || !is_settled(hatch.facing) || owner.appear_phase != 0 ||
                 is_outside_view(px, py, view_margin, 1.0);
    if (run_fire_clock(hatch, gated)) trigger(hatch);

    if (hatch.phase > 0) {
        step_burst(hatch, px, py);
    } else if (hatch.frame > 0) {
        // The burst's end reset counter to 0, so closing steps are timed from there.
        ++hatch.counter;
        if (hatch.counter % close_beat == 0) --hatch.frame;
    }
    hatch.angle = reduce_angle_double(hatch.facing == 0 ? hatch.base_angle + 512 : hatch.base_angle);
}
