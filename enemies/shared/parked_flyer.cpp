// The set-up and take-off of the heavy flyers that may wait parked.
#include "enemies/shared/parked_flyer.h"

#include "core/drawing/frame.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/solid_tile.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int map_count_limit = 2;
// Parked and taking off are set here; the record moves to flying once the take-off speed has
// braked to exactly 0.
constexpr short parked = -2, taking_off = -1, flying = 0;
constexpr short straight_up = 768;
// Added back after y is raised by box_bottom: with box_bottom 35 a parked flyer sits 27 px above
// its spawn y.
constexpr double parked_lift = 8;
constexpr double view_inset = 32;
// Cruise 2.4 gives a step of 0.075, under the 0.09 braking, so it is taken even during take-off;
// cruise 3.0 gives 0.09375, which is not.
constexpr double speed_steps = 32;  // of the cruise speed per frame

bool is_ground(const ParkedFlyer& kind, int column, int row)
{
    // each kind reads the ground its own way: only one of them counts a
    // negative collision value as ground
    if (kind.ground == ParkedGround::not_empty) return is_solid_tile(column, row);
    return is_tile_inside_map(column, row) && tile_collision[row][column] > 0;
}

bool is_outside_inset_view(const Enemy& e)
{
    // The scroll values enter with a minus: with scroll_x -100 this is true left of x 132 or right
    // of playfield_width plus 68.
    return e.x < view_inset - scroll_x || e.x > playfield_width - scroll_x - view_inset ||
           e.y < view_inset - scroll_y || e.y > playfield_height - scroll_y - view_inset;
}

}  // namespace

bool start_parked_flyer(Enemy& e, const ParkedFlyer& kind)
{
    if (refuse_over_map_count(e, map_count_limit)) return false;
    // A result of 1 returns false with the record not yet live.
    if (update_enemy_appearance(e, 1, 1, kind.appear_factor) == 1) return false;
    e.rough_radius = 64;
    e.margin_x = 96;
    e.margin_y = 96;
    e.state = enemy_live;
    e.hp = kind.hp;
    e.hp_max = kind.hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = kind.circle[0];
    e.hit_x[0] = kind.circle[1];
    e.hit_y[0] = kind.circle[2];
    e.box_half_width = 16;
    e.box_top = 31;
    e.box_bottom = 35;
    // Must come before heading is set from facing: facing 0 heads 512, any other 0.
    face_enemy_toward_player(e);
    for (int i = 0; i < kind.part_count; ++i) add_area_part(e, kind.parts[i]);
    e.work_d4 = kind.take_off_speed;
    e.heading = e.facing == 0 ? 512 : 0;
    e.spawn_value = 0;
    // order matters: replays draw x first
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    // For a draw of 9, x gets (4 - 2) * 16 = 32.
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    e.airborne = 0;
    // With the defaults, slot 4 cruises at 3.0, slot 7 at 2.4 and slot 0 at 1.8.
    e.work_d2 = (e.slot % 5 - 2) * kind.cruise_spread + kind.cruise_middle;
    e.work_d3 = 0;
    // When the tile below is not ground it is airborne from the start, and its phase is left as it
    // was.
    if (is_ground(kind, e.cell_column, e.cell_row + 1)) {
        e.phase = parked;
        e.y = e.y - e.box_bottom + parked_lift;
    } else {
        e.airborne = 1;
    }
    return true;
}

bool hold_parked_or_take_off(Enemy& e, bool unhurt, double take_off_speed)
{
    // The parked block falls through, so the frame it leaves parked already brakes once.
    if (e.phase == parked) {
        if (e.leave_off_screen == 0 && unhurt && is_outside_inset_view(e)) return true;
        e.phase = taking_off;
        e.heading = straight_up;
        e.work_d4 = take_off_speed;
        e.airborne = 1;
    }
    if (e.phase == taking_off) {
        e.box_half_width = 15;
        e.box_top = 31;
        e.box_bottom = 31;
        e.work_d4 = brake_take_off_speed(e.work_d4);
        // step_toward lands exactly on 0; from 2.4 that takes 27 frames.
        if (e.work_d4 == 0) {
            e.state_timer = 0;
            e.phase = flying;
        }
    }
    return false;
}

double brake_take_off_speed(double speed) { return step_toward(speed, 0.0, take_off_braking); }

double step_flight_speed(double speed, double wanted, double cruise, bool taking_off)
{
    double step = cruise / speed_steps;
    // Returned unchanged, so the braking alone brings it to 0.
    if (taking_off && step > take_off_braking) return speed;
    return step_toward(speed, wanted, step);
}

void move_flight_speed_toward(Enemy& e, double wanted)
{
    e.work_d4 = step_flight_speed(e.work_d4, wanted, e.work_d2, e.phase == taking_off);
}
