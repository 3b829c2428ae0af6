// Kind 27 of areas 4 and 5: a heavy escort flyer with a beam gun, which may
// wait parked on the ground until the view reaches it; spawn flags of 2 and
// above make the record the area's decorative set piece instead.
#include <cmath>
#include <iterator>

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

constexpr short first_set_piece_flags = 2;
constexpr int map_count_limit = 2;
// While phase is positive it counts down one per frame and the wanted speed is a quarter of the
// cap in work_d2.
constexpr double bounce_slowdown = 0.25;
// While the beam gun's phase is above 0 the wanted speed is cut to a sixteenth: a cap of 2 gives
// 0.125, or 0.03125 in the frames after a bounce.
constexpr double firing_slowdown = 1.0 / 16;
constexpr double tilt_step = 1.6;
constexpr double tilt_bias = 32;
constexpr int own = 27, jet = 14;
// The last row of escort_parts, list 2 at position 4.
constexpr int beam_gun_position = 4;     // in list 2

const AreaPartSpec escort_parts[] = {
    {1, 0, 0, jet, 9, -18, 128, 0, 0, -40},
    {2, 0, 0, own, 0, 0, 0, 0, 0, 0},
    {2, 1, 1, own, 0, 15, 0, 2, 0, 1},
    {2, 3, 3, own, 0, 19, 0, 2, 1, 2},
    {2, 2, 2, jet, -2, 9, 0, 2, 3, -10040},
    {2, 4, 4, own, 0, -22, 0, 0, 0, 4},
};

constexpr ParkedFlyer escort = {1100, escort_parts, std::size(escort_parts), ParkedGround::not_empty};

void tilt(Enemy& e)
{
    // Wraps 512 - heading into -512..512: heading 0 gives 512, heading 768 gives -256.
    double h = 512 - e.heading;
    while (h > 512) h -= 1024;
    while (h < -512) h += 1024;
    // Heading 0 at full speed (work_d4 equal to work_d2) with facing 0 gives (512 - 256) * 1 *
    // 0.25 - 32 = 32, and heading 512 gives -64 - 32 = -96.
    double t = (std::fabs(h) - 256) * (e.work_d4 / e.work_d2) * 0.25 + (e.facing == 0 ? -tilt_bias : tilt_bias);
    // The tilt in work_d3 moves at most 1.6 per frame toward that target.
    e.work_d3 = turn_toward_angle(reduce_angle_double(t), e.work_d3, tilt_step);
    // Any facing other than 0 or 255 holds the tilt at 0.
    if (e.facing != 0 && e.facing != 255) e.work_d3 = 0;
    e.angle = static_cast<short>(std::trunc(e.work_d3));
}

void run_escort(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.75) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    EnemyPart* gun = listed_part(e, 2, beam_gun_position);
    short gun_phase = gun ? gun->phase : 0;
    // While the gun is busy, leave_off_screen is cleared on every frame.
    if (gun_phase != 0) e.leave_off_screen = 0;
    // Returns with nothing more done while it still holds parked; it is passed whether its hp is
    // still at hp_max.
    if (hold_parked_or_take_off(e, e.hp >= e.hp_max)) return;
    set_flight_velocity(e);
    // It turns toward the player only while the gun is idle.
    turn_facing_toward_player(e, gun_phase == 0 ? 1 : 0, 0, 1);
    double wanted;
    if (e.phase < 1) {
        // Chases with the offsets in work_d0 and work_d1 added to 160 and 112, capped by work_d2.
        ChaseStep step = {4.8, e.work_d0 + 160, e.work_d1 + 112, e.work_d2, true, -256, true};
        wanted = chase_step(e, step);
    } else {
        --e.phase;
        wanted = e.work_d2 * bounce_slowdown;
    }
    if (gun_phase > 0) wanted *= firing_slowdown;
    move_flight_speed_toward(e, wanted);
    tilt(e);
    short turned = 0;
    // The wall result and turn that fly_flyer reports go straight to bounce_flyer.
    int result = fly_flyer(e, 0, &turned);
    bounce_flyer(e, result, turned);
}

}  // namespace

void update_enemy_k27_area4(Enemy& e)
{
    // frame holds the spawn flags, so flags of 2 or more run area 1's kind 27 in place of all of
    // this.
    if (e.frame >= first_set_piece_flags) {
        update_enemy_k27_area1(e);
        return;
    }
    switch (e.state) {
    case enemy_spawned: start_parked_flyer(e, escort); break;
    case enemy_live: run_escort(e); break;
    case enemy_dying:
        // A dying escort blasts and is freed in the same frame.
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
