// Part kind 18 of the second set: the hatch under the carrier, which opens,
// throws out three drones at once and closes again.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int interval_base = 60;
constexpr short first_delay_step = 5;
constexpr double view_margin = 16;
constexpr int open_frame = 7;
constexpr int opening_beat = 4;     // burst frames per opening step
constexpr int closing_beat = 4;
constexpr int release_beat = 3;     // open frames per release step
constexpr int release_step = 4;
constexpr int last_step = 8;
constexpr int drone_spawn_id = 201; // kind 9 in band 800-959
constexpr double drone_drop = 4;
constexpr int side_throw = 288;
constexpr short straight_throw = 2, side_throw_power = 1;   // the drones' spawn flags

enum : short { part_dying = 3, part_lingering = 4 };

// The middle drone straight at the robot and harder, one to either side.
void release_drones(const EnemyPart& hatch)
{
    int a = angle_to_point(hatch.x, hatch.y, player_target_x(), player_target_y());
    double y = hatch.y - drone_drop;
    spawn_enemy(drone_spawn_id, static_cast<short>(reduce_angle(a)), hatch.x, y, -1, -1, straight_throw, 0, 0, 0, 0);
    spawn_enemy(drone_spawn_id, static_cast<short>(reduce_angle(a - side_throw)), hatch.x, y, -1, -1,
                side_throw_power, 0, 0, 0, 0);
    spawn_enemy(drone_spawn_id, static_cast<short>(reduce_angle(a + side_throw)), hatch.x, y, -1, -1,
                side_throw_power, 0, 0, 0, 0);
}

void step_burst(EnemyPart& hatch)
{
    ++hatch.phase;
    hatch.countdown = 0;
    if (hatch.frame < open_frame) {
        if (hatch.phase % opening_beat == 0) ++hatch.frame;
        return;
    }
    ++hatch.counter;
    if (hatch.counter % release_beat != 0) return;
    ++hatch.work_i[0];
    if (hatch.work_i[0] == release_step) release_drones(hatch);
    if (hatch.work_i[0] >= last_step) {
        hatch.phase = 0;
        hatch.counter = 0;
    }
}

}  // namespace

void update_part_k18_std2(EnemyPart& hatch)
{
    // the hatch stays one frame longer than its carrier
    if (hatch.state == part_dying) {
        hatch.state = part_lingering;
        return;
    }
    if (hatch.state == part_lingering) {
        hatch.state = 0;
        return;
    }
    if (!hatch.owner) return;
    const Enemy& owner = *hatch.owner;
    if (hatch.state == 1) {
        hatch.state = 2;
        hatch.rough_radius = 16;
        hatch.phase = 0;
        hatch.counter = 0;
        hatch.work_i[0] = 0;
        hatch.interval = scaled_interval(interval_base, 0);
        hatch.countdown = scaled_first_delay(owner, hatch.interval, 0, first_delay_step);
    }
    if (hatch.state != 2) return;
    place_part_on_owner(hatch);
    bool gated = player.destroyed_timer != 0 || owner.appear_phase != 0 ||
                 is_outside_view(hatch.x, hatch.y, view_margin, 1.0);
    if (run_fire_clock(hatch, gated)) {
        hatch.interval = scaled_interval(interval_base, 0);
        hatch.phase = 1;
        hatch.counter = 0;
        hatch.work_i[0] = 0;
    }
    if (hatch.phase > 0) {
        step_burst(hatch);
    } else if (hatch.frame > 0 && ++hatch.counter % closing_beat == 0) {
        --hatch.frame;
    }
}
