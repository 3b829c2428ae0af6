// Kind 26 of the extra area: a heavy gunship that waits on the ground until
// the robot comes near or hurts it, takes off straight up and then keeps to
// a chase point near the robot, tilting with its flight, while its ring
// hatch and its beam gun take turns.
#include <cmath>
#include <iterator>

#include "core/drawing/frame.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/parked_flyer.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int map_count_limit = 2;
// While phase is 1 or more it counts down and the target speed is a quarter of work_d2.
constexpr double slow_down_share = 0.25;
// While either gun has a positive phase, the target speed is cut to 1/16.
constexpr double firing_slowdown = 1.0 / 16;
constexpr double tilt_rate = 1.6;
constexpr double tilt_share = 0.25;
constexpr double tilt_lift = 32;
constexpr int own = 26, jet = 14;
constexpr int beam_gun_position = 4, ring_hatch_position = 5;  // in list 2

// One part goes in list 1 and six in list 2; the list-2 entries at positions 4 and 5 are the beam
// gun and ring hatch that gun_phase reads.
const AreaPartSpec gunship_parts[] = {
    {1, 0, 0, jet, 9, -18, 128, 0, 0, -40}, {2, 0, 0, own, 0, 0, 0, 0, 0, 0},       {2, 1, 1, own, 0, 15, 0, 2, 0, 1},
    {2, 3, 3, own, 0, 19, 0, 2, 1, 2},      {2, 2, 2, jet, -2, 9, 0, 2, 3, -10040}, {2, 4, 4, own, 0, -22, 0, 0, 0, 4},
    {2, 5, 5, own, 0, -22, 0, 0, 0, 8},
};

// The spec that start_parked_flyer and hold_parked_or_take_off work from.
constexpr ParkedFlyer gunship = {1200, gunship_parts, std::size(gunship_parts), ParkedGround::solid};

// A missing part reads as phase 0, that is, idle.
short gun_phase(const Enemy& e, int position)
{
    const EnemyPart* p = listed_part(e, 2, position);
    return p ? p->phase : 0;
}

void tilt_with_flight(Enemy& e)
{
    // h is 512 minus the heading, wrapped into (-512, 512].
    double h = 512 - e.heading;
    while (h > 512) h -= 1024;
    while (h <= -512) h += 1024;
    // With work_d4 equal to work_d2 and facing 0, a heading of 0 gives (512 - 256) * 0.25 - 32 =
    // 32, and a heading of 512 gives -256 * 0.25 - 32 = -96.
    double target =
        (std::fabs(h) - 256) * (e.work_d4 / e.work_d2) * tilt_share + (e.facing == 0 ? -tilt_lift : tilt_lift);
    target = reduce_angle_double(target);
    // The tilt turns at most 1.6 a frame and is kept as a double in work_d3, so fractional steps
    // build up.
    e.work_d3 = turn_toward_angle(target, e.work_d3, tilt_rate);
    // Any facing other than 0 or 255 zeroes the tilt.
    if (e.facing != 0 && e.facing != 255) e.work_d3 = 0;
    e.angle = static_cast<short>(e.work_d3);
}

void run_gunship(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.75) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    short beam = gun_phase(e, beam_gun_position), ring = gun_phase(e, ring_hatch_position);
    // While either gun is busy, leave_off_screen is cleared, so update_view_activity cannot remove
    // the gunship off screen mid-attack.
    if (beam != 0 || ring != 0) e.leave_off_screen = 0;
    // An unhurt gunship stays parked here until the robot comes near; any damage breaks the hp ==
    // hp_max test.
    if (hold_parked_or_take_off(e, e.hp == e.hp_max)) return;
    set_flight_velocity(e);
    // The facing follows the player only while both guns are idle.
    turn_facing_toward_player(e, beam == 0 && ring == 0 ? 1 : 0, 0, 1);
    double wanted;
    // the take-off (phase -1) steers too, while its own braking runs
    if (e.phase < 1) {
        // The chase point sits 160 and 112 from the values in work_d0 and work_d1, with work_d2 as
        // the speed limit.
        ChaseStep step = {4.8, e.work_d0 + 160, e.work_d1 + 112, e.work_d2, true, 0, false, true};
        wanted = chase_step(e, step);
    } else {
        --e.phase;
        wanted = e.work_d2 * slow_down_share;
    }
    if (beam > 0 || ring > 0) wanted *= firing_slowdown;
    move_flight_speed_toward(e, wanted);
    tilt_with_flight(e);
    short turned = 0;
    // fly_flyer reports what stopped the move and whether it turned; bounce_flyer acts on both.
    int result = fly_flyer(e, 0, &turned);
    bounce_flyer(e, result, turned);
}

}  // namespace

void update_enemy_k26_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_parked_flyer(e, gunship); break;
    case enemy_live: run_gunship(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
