// The heavy gunships' volley hatch.
#include "parts/shared/volley_hatch.h"

#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short open = 2;
constexpr int frame_beat = 3;
constexpr short volley_phase = 16, closing_phase = 32;

void run_hatch(EnemyPart& p, const VolleyHatch& v)
{
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    // The clock runs first so that start_attack can set the opening phase and the hatch starts
    // opening on that same frame.
    if (run_fire_clock(p, v.is_held(p))) v.start_attack(p);
    if (p.phase == volley_hatch_opening) {
        // Zeroing the countdown while opening and open stops the clock from reaching its interval
        // again mid-volley.
        p.countdown = 0;
        if (++p.work_i[1] % frame_beat == 0) ++p.frame;
        if (p.frame == v.open_frame) {
            p.work_i[1] = 0;
            p.phase = open;
        }
    } else if (p.phase >= open) {
        // Counting from 2, the volley comes 14 frames after the hatch is fully open, and the hatch
        // starts to close 16 frames later.
        ++p.phase;
        p.countdown = 0;
        if (p.phase == volley_phase) v.fire(p);
        if (p.phase == closing_phase) p.phase = 0;
    } else if (p.frame > v.closed_frame && p.age % frame_beat == 0) {
        --p.frame;
    }
}

}  // namespace

void update_volley_hatch(EnemyPart& p, const VolleyHatch& v)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(v.interval_base, v.interval_index);
        p.counter = 0;
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, v.first_delay_step);
    }
    // State 1 falls through to state 2, so a new hatch already runs on its first update.
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 2) run_hatch(p, v);
}
