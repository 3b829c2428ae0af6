// Kind 26 of the extra area: a heavy gunship that waits on the ground until
// the robot comes near or hurts it, takes off straight up and then keeps to
// a chase point near the robot, tilting with its flight, while its ring
// hatch and its beam gun take turns.
#include <cmath>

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
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int map_count_limit = 2;
constexpr int gunship_hp = 1200;
constexpr double start_speed = 2.4;
constexpr short grounded = -2, taking_off = -1, cruising = 0;
constexpr short straight_up = 768;
// the single-precision 0.09 the take-off slows by, widened
constexpr double take_off_slowdown = 0.09000000357627869;
constexpr double ground_inset = 32;
constexpr double slow_down_share = 0.25;
constexpr double firing_slowdown = 1.0 / 16;
constexpr double speed_steps = 32;  // of the cruise speed per frame
constexpr double tilt_rate = 1.6;
constexpr double tilt_share = 0.25;
constexpr double tilt_lift = 32;
constexpr int own = 26, jet = 14;
constexpr int beam_gun_position = 4, ring_hatch_position = 5;  // in list 2

const AreaPartSpec gunship_parts[] = {
    {1, 0, 0, jet, 9, -18, 128, 0, 0, -40}, {2, 0, 0, own, 0, 0, 0, 0, 0, 0},       {2, 1, 1, own, 0, 15, 0, 2, 0, 1},
    {2, 3, 3, own, 0, 19, 0, 2, 1, 2},      {2, 2, 2, jet, -2, 9, 0, 2, 3, -10040}, {2, 4, 4, own, 0, -22, 0, 0, 0, 4},
    {2, 5, 5, own, 0, -22, 0, 0, 0, 8},
};

short gun_phase(const Enemy& e, int position)
{
    const EnemyPart* p = listed_part(e, 2, position);
    return p ? p->phase : 0;
}

void start_gunship(Enemy& e)
{
    if (refuse_over_map_count(e, map_count_limit)) return;
    if (update_enemy_appearance(e, 1, 1, 4.5) == 1) return;
    e.rough_radius = 64;
    e.margin_x = 96;
    e.margin_y = 96;
    e.state = enemy_live;
    e.hp = gunship_hp;
    e.hp_max = gunship_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 23;
    e.hit_x[0] = 8;
    e.hit_y[0] = -17;
    e.box_half_width = 16;
    e.box_top = 31;
    e.box_bottom = 35;
    face_enemy_toward_player(e);
    for (const AreaPartSpec& s : gunship_parts) add_area_part(e, s);
    e.work_d4 = start_speed;
    e.heading = e.facing == 0 ? 512 : 0;
    e.spawn_value = 0;
    // order matters: replays draw x first
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    e.work_d2 = (e.slot % 5 - 2) * 0.3 + 2.4;
    e.work_d3 = 0;
    e.airborne = 0;
    int c = e.cell_column, r = e.cell_row + 1;
    if (is_tile_inside_map(c, r) && tile_collision[r][c] > 0) {
        e.phase = grounded;
        e.y = e.y - e.box_bottom + 8;
    } else {
        e.airborne = 1;
    }
}

bool is_outside_inset_view(const Enemy& e)
{
    return e.x < ground_inset - scroll_x || e.x > playfield_width - scroll_x - ground_inset ||
           e.y < ground_inset - scroll_y || e.y > playfield_height - scroll_y - ground_inset;
}

void tilt_with_flight(Enemy& e)
{
    double h = 512 - e.heading;
    while (h > 512) h -= 1024;
    while (h <= -512) h += 1024;
    double target =
        (std::fabs(h) - 256) * (e.work_d4 / e.work_d2) * tilt_share + (e.facing == 0 ? -tilt_lift : tilt_lift);
    target = reduce_angle_double(target);
    e.work_d3 = turn_toward_angle(target, e.work_d3, tilt_rate);
    if (e.facing != 0 && e.facing != 255) e.work_d3 = 0;
    e.angle = static_cast<short>(e.work_d3);
}

void run_gunship(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.75) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    short beam = gun_phase(e, beam_gun_position), ring = gun_phase(e, ring_hatch_position);
    if (beam != 0 || ring != 0) e.leave_off_screen = 0;
    if (e.phase == grounded) {
        if (e.leave_off_screen == 0 && e.hp == e.hp_max && is_outside_inset_view(e)) return;
        e.phase = taking_off;
        e.heading = straight_up;
        e.work_d4 = start_speed;
        e.airborne = 1;
    }
    if (e.phase == taking_off) {
        e.box_half_width = 15;
        e.box_top = 31;
        e.box_bottom = 31;
        e.work_d4 = step_toward(e.work_d4, 0.0, take_off_slowdown);
        if (e.work_d4 == 0) {
            e.state_timer = 0;
            e.phase = cruising;
        }
    }
    set_flyer_velocity(e);
    turn_facing_toward_player(e, beam == 0 && ring == 0 ? 1 : 0, 0, 1);
    // the take-off runs out its own speed before the steering takes over
    if (e.phase != taking_off) {
        double wanted;
        if (e.phase < 1) {
            ChaseStep step = {4.8, e.work_d0 + 160, e.work_d1 + 112, e.work_d2, true, 0, false, true};
            wanted = chase_step(e, step);
        } else {
            --e.phase;
            wanted = e.work_d2 * slow_down_share;
        }
        if (beam > 0 || ring > 0) wanted *= firing_slowdown;
        e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / speed_steps);
    }
    tilt_with_flight(e);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    bounce_flyer(e, result, turned);
}

}  // namespace

void update_enemy_k26_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_gunship(e); break;
    case enemy_live: run_gunship(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
