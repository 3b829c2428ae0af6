// The area-6 mid-boss: a body that is only its parts, a ring of six weapons
// turning about a centre weapon. It wanders to points beside the robot, and
// after three trips charges it, breaking every breakable tile on the way.
// Ring and centre attack by turns, and the body slows or stops for them.
#include <cmath>

#include "bosses/area06/midboss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/drawing/frame.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/distance.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr int midboss_hp = 8100;
constexpr int score_per_level = 3600;
constexpr double rough_radius = 50.0;
constexpr short hit_radius = 48;
constexpr short box = 40;
constexpr double start_speed = 1.9;
constexpr double ring_radius = 32;
// This is 1024 / 6, which spaces the six ring parts evenly on the 1024-step circle at 0, 170, 341,
// 512, 682 and 853.
constexpr double ring_spacing = 170.667;
constexpr short hidden_phase = 1000;        // waits below the view in the area's first stage
constexpr double hidden_drop = 96;

// spawn_value holds the mode. The modes charge and stop both compare at or above charge, which fly
// relies on to break tiles.
enum Mode : int { choose_point, wander, aim_charge, charge, stop };
constexpr int trips_before_charge = 3;
constexpr double tile = 16;
constexpr double wander_speed = 2.4, charge_speed = 4.8, bounce_speed = 0.6;
constexpr double close_to_robot = 80;       // the escort launcher keeps this near
constexpr double charge_reach = 96;
constexpr double bounced_speed_floor = 0.8;
constexpr int charge_tile_damage = 20000;   // breaks even the hardest breakable tiles
constexpr double wreck_spread = 16;

// The ring's spin target by ring choice, times the spin sign (the escort
// launcher's undone by the balance); the charge spins it fastest.
constexpr double ring_spin[3] = {16, 4, 4};
constexpr double charge_spin = 24, charge_spin_rate = 1.6, spin_rate = 0.2;

// target is the speed the body steps toward this frame. base sets the step size, a 16th of base
// per frame (see live).
struct Move {
    double target, base;
};

// trips counts finished wander legs, and spin_sign flips the ring's spin direction.
int& trips(Enemy& e) { return e.work_i0; }
int& spin_sign(Enemy& e) { return e.work_i1; }

void make_parts(Enemy& e)
{
    // order matters: replays draw the centre weapon, then the ring
    int centre = sys_rand() % 3;
    int ring = sys_rand() % 3;
    // The core part carries the two choices: interval holds the centre weapon's and counter the
    // ring's. work_d[0] and work_d[1] are the ring angle and spin that spin_ring drives.
    if (EnemyPart* core = add_listed_part(e, 1, a6_core_index, 32, 0, 0, 0, nullptr, a6_core_frame)) {
        core->brightness = 192;
        core->interval = centre;
        core->counter = ring;
        core->work_i[0] = a6_centre_index;
        core->work_i[1] = a6_watched_ring_index;
        core->work_d[0] = 0;
        core->work_d[1] = 0;
    }
    int ring_kind = ring == a6_escort_launcher_choice ? 34 : 33;
    int ring_frame = ring == a6_triple_gun_choice ? 8 : 0;
    for (short i = 0; i < a6_ring_parts; ++i) {
        short a = static_cast<short>(i * ring_spacing);
        // Each ring part sits 32 px from the body at its own angle, read from the cosine and sine
        // tables.
        attach_enemy_part(i, ring_kind, a, &e, nullptr, ring_frame, ring_radius * cos_table[a],
                          ring_radius * sin_table[a]);
    }
    int centre_kind = centre == a6_flyer_launcher_choice ? 32 : 31;
    int centre_frame = centre == a6_spread_choice ? 8 : 0;
    attach_enemy_part(a6_centre_index, centre_kind, 0, &e, nullptr, centre_frame, 0, 0);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = midboss_hp;
    // At difficulty 2 the score is 3 × 3600 = 10800.
    e.score_value = (difficulty + 1) * score_per_level;
    e.hit_radius[0] = hit_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    // choose_point only aims once the speed is 0 and asks for 0 meanwhile. The body therefore
    // first brakes from 1.9 at 2.4 / 16 = 0.15 a frame, about 13 frames.
    e.work_d4 = start_speed;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.airborne = 1;
    e.spawn_value = choose_point;
    trips(e) = 0;
    spin_sign(e) = 1;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
    // a full part pool frees the record here; the rest still runs, so the
    // driver counts the mid-boss off at once and the stage clears
    make_parts(e);
    boss_appear(e, 1, midboss_hold, nullptr, static_cast<short>(rough_radius));
    // In the area's first stage it starts 96 px lower and waits in hidden_phase until still_hidden
    // lets it go.
    if (stage_in_area(-1) == 1) {
        e.y += hidden_drop;
        e.phase = hidden_phase;
    }
}

double clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }
// Goals stay one tile inside the left, right and top edges and two tiles above the bottom. With a
// map 40 tiles wide, x is kept within 16 to 624.
double clamp_x(double x) { return clamp(x, tile, map_width * tile - tile); }
double clamp_y(double y) { return clamp(y, tile, map_height * tile - 2 * tile); }

void aim_leg(Enemy& e, double gx, double gy)
{
    // work_d2 is the distance travelled on the leg and work_d3 its length. wander and charge add
    // the speed to work_d2 each frame until it reaches work_d3.
    e.target_x = clamp_x(gx);
    e.target_y = clamp_y(gy);
    e.heading = angle_to_point(e.x, e.y, e.target_x, e.target_y);
    e.work_d2 = 0;
    e.work_d3 = distance_between(e.x, e.y, e.target_x, e.target_y);
}

Move plan_move(Enemy& e, bool ring_attacks, bool centre_attacks, int ring_choice)
{
    double tx = player_target_x(), ty = player_target_y();
    bool launcher_out = ring_choice == a6_escort_launcher_choice && ring_attacks;
    switch (e.spawn_value) {
    case choose_point:
        if (e.work_d4 == 0) {
            // The goal stays on the body's own side of the robot.
            double side = e.x < tx ? -1 : 1;
            if (launcher_out) {
                aim_leg(e, tx + side * close_to_robot, ty);
            } else {
                // order matters: replays draw x's distance before y's row
                double gx = tx + side * (sys_rand() % 3 + 10) * tile;
                // x lands 10 to 12 tiles (160 to 192 px) from the robot, and y within two rows of
                // it.
                double gy = ty + (sys_rand() % 5 - 2) * tile;
                aim_leg(e, gx, gy);
            }
            e.spawn_value = wander;
        }
        return {0, wander_speed};
    case wander:
        e.work_d2 += e.work_d4;
        if (e.work_d2 >= e.work_d3) {
            ++trips(e);
            e.spawn_value = choose_point;
            // After the third leg the count resets. While the escort launcher's attack is out, the
            // body keeps wandering instead of charging.
            if (trips(e) >= trips_before_charge) {
                if (!launcher_out) e.spawn_value = aim_charge;
                trips(e) = 0;
            }
        }
        return {wander_speed, wander_speed};
    case aim_charge:
        // The charge is aimed only once the body has stopped and neither weapon group is
        // attacking.
        if (e.work_d4 == 0 && !ring_attacks && !centre_attacks) {
            aim_leg(e, tx, ty);
            // The leg is cut by 4 or 5 tiles (64 or 80 px) so the body stops short of the robot. A
            // robot nearer than that leaves a negative length, which flips into a back-off leg.
            e.work_d3 -= (sys_rand() % 2 + 4) * tile;
            if (e.work_d3 < 0) {
                // too close: it backs off first
                e.work_d3 = -e.work_d3;
                // Adding 512, half the circle, reverses the heading.
                e.heading = reduce_angle_double(e.heading + 512);
            }
            e.spawn_value = charge;
        }
        return {0, wander_speed};
    case charge:
        e.work_d2 += e.work_d4;
        // The charge ends at the leg's end or once within 96 px of the robot, whichever comes
        // first.
        if (e.work_d2 >= e.work_d3 || distance_between(e.x, e.y, tx, ty) < charge_reach) e.spawn_value = stop;
        return {charge_speed, charge_speed};
    case stop:
    default:
        // stop hands back to choose_point only after the speed has fallen to 0 at the charge's
        // step of 0.3 a frame.
        if (e.work_d4 == 0) e.spawn_value = choose_point;
        return {0, charge_speed};
    }
}

void spin_ring(Enemy& e, EnemyPart& core, bool ring_attacks, bool centre_attacks)
{
    double sign = spin_sign(e);
    double& angle = core.work_d[0];
    double& spin = core.work_d[1];
    // During an unhindered charge the spin heads for 24 at 1.6 a frame. Otherwise it heads for the
    // ring choice's target at 0.2 a frame.
    if (e.spawn_value == charge && !ring_attacks && !centre_attacks) {
        spin = step_toward(spin, sign * charge_spin, charge_spin_rate);
    } else {
        double top = ring_spin[core.counter % 3];
        if (core.counter == a6_escort_launcher_choice) top = unscale_by_balance(top);
        spin = step_toward(spin, sign * top, spin_rate);
    }
    angle += spin;
    // The angle is kept in [0, 1024) on either side, since the spin can be negative.
    if (angle >= 1024) angle -= 1024;
    if (angle < 0) angle += 1024;
    e.angle = static_cast<short>(angle);
}

void fly(Enemy& e)
{
    // Both charge and stop fly with 20000 tile damage in break mode; the other modes slide.
    bool breaking = e.spawn_value >= charge;
    // crushed, it dies without a bounce
    if (!fly_and_bounce(e, breaking ? charge_tile_damage : 0, breaking ? circle_mode_break : circle_mode_slide,
                        bounced_speed_floor) ||
        e.state == enemy_dying)
        return;
    // When fly_and_bounce returns true and the body is not dying, a wander or charge leg ends at
    // once. Travelled is pushed past the length, so the next plan_move picks a new point or stops.
    if (e.spawn_value == wander || e.spawn_value == charge) e.work_d2 = e.work_d3 + 1;
}

bool still_hidden(Enemy& e)
{
    if (e.phase != hidden_phase) return false;
    // The body stays hidden while playfield_height less scroll_y is under the map height less one
    // tile. Once that no longer holds, phase is cleared and the check never hides it again.
    if (playfield_height - scroll_y < map_height * tile - tile) return true;
    e.phase = 0;
    return false;
}

void live(Enemy& e)
{
    set_flight_velocity(e);
    bool ring_attacks = a6_part_attacking(e, 1);
    bool centre_attacks = a6_part_attacking(e, 0);
    EnemyPart* core = a6_core(e);
    // Without a core, ring_choice falls back to the random gun choice.
    int ring_choice = core ? core->counter : a6_random_gun_choice;
    if (core) spin_ring(e, *core, ring_attacks, centre_attacks);

    Move m{bounce_speed, wander_speed};
    // While phase counts down, no planning runs, and the body eases toward 0.6 with base 2.4.
    if (e.phase > 0) --e.phase;
    else m = plan_move(e, ring_attacks, centre_attacks, ring_choice);
    // A ring attack stops the body for the escort launcher and otherwise quarters its target
    // speed, for example 2.4 to 0.6. A centre attack, checked second, stops it outright.
    if (ring_attacks) m.target = ring_choice == a6_escort_launcher_choice ? 0 : m.target / 4;
    if (centre_attacks) m.target = 0;
    // The step is a 16th of base: 0.15 a frame for wandering and 0.3 for charging.
    e.work_d4 = step_toward(e.work_d4, m.target, m.base / 16);
    fly(e);
}

}  // namespace

void update_midboss_k31_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live:
        if (still_hidden(e)) return;
        live(e);
        break;
    case enemy_dying: begin_boss_wreck(e, 0, true, explode_large_std2); break;
    case boss_wreck_state:
        if (fall_boss_wreck(e, e.rough_radius, wreck_spread, blast_medium_std2_plain))
            e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state: finish_boss_wreck(e, true, true); break;
    default: break;
    }
    // No boss gauge is registered while the body waits hidden.
    if (e.phase == hidden_phase) return;
    register_boss_gauge(e, 0);
}
