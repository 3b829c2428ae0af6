// Kind 8 of the second set: a flyer that cruises near the robot and rams
// it when its eye gives the signal: it stops, turns on the robot and
// charges, then brakes and cruises again.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard2/flyer_chase.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int placed_limit = 5;
constexpr int leave_after = 512;
constexpr int hp = 160;
constexpr double flight_speed = 1.6;
constexpr int eye_kind = 8;
// the phase steps of a charge; the eye starts one by setting winding_up
constexpr short winding_up = 100, charging = 101, braking = 102;
constexpr short spin_step = 16, charge_spin_step = 64;
constexpr int ramming_class = 4;
constexpr int harmless_class = -1;
constexpr double chase_x_base = 176;
constexpr double chase_y_base = 64;
constexpr int charge_speed_balance_entry = 5;
constexpr double charge_speed_base = 6;
constexpr double balance_speed_unit = 0.0015;
constexpr double charge_speed_cap = 16;
constexpr double view_inset = 32;
constexpr double view_width = 448, view_height = 224;
constexpr double busy_slowdown = 0.25;
constexpr short ramming_mode = 2, cruising_mode = 1;
constexpr int ramming_tile_damage = 10000;
constexpr double slowest_after_wall = 0.8;
constexpr int slowed_frames = 64;

EnemyPart* eye_of(const Enemy& e) { return listed_part(e, 0, 0); }

void spawn_flyer(Enemy& e)
{
    KindCount* count = kind_count_of(e.kind);
    if (e.spawn_flag == 1 && count && count->live_last >= placed_limit) {
        e.state = enemy_free;
        return;
    }
    if (update_enemy_appearance(e, 1, 1, 1.0) == 1) return;
    e.hp = hp;
    e.hp_max = hp;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 11;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 24;
    e.margin_x = 56;
    e.margin_y = 56;
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.frame = 0;
    e.work_d4 = flight_speed;
    e.airborne = 1;
    add_listed_part(e, 1, 0, eye_kind, 0, 0, 0, nullptr, 0);
    face_enemy_toward_player(e);
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    e.spawn_value = 0;
    draw_chase_offsets(e);
    // The cruise speed also sets how fast speed is eased: slot % 5 values 0 to 4 give 1.0, 1.5,
    // 2.0, 2.5 and 3.0.
    e.work_d2 = ((e.slot % 5) - 2) * 0.5 + 2.0;
    e.work_d3 = 0;
}

// Only the edge the flyer is moving toward counts, so a charge away from an edge it is already
// near goes on. Each edge lies 32 px inside a 448 by 224 view that is shifted by the scroll.
bool reached_view_edge(const Enemy& e)
{
    return (e.vy < 0 && e.y <= view_inset - scroll_y) || (e.vy > 0 && e.y >= view_height - scroll_y - view_inset) ||
           (e.vx < 0 && e.x <= view_inset - scroll_x) || (e.vx > 0 && e.x >= view_width - scroll_x - view_inset);
}

// The charge speed grows with a balance entry. For example, an entry of 1000 gives 1000 * 6 *
// 0.0015 = 9; any entry above about 1778 gives the cap of 16.
double charge_speed()
{
    double k5 = balance_table[balance_level()][charge_speed_balance_entry];
    // order matters: k5 x 6 first, then the unit; grouping the constants rounds otherwise
    return std::min(charge_speed_cap, k5 * charge_speed_base * balance_speed_unit);
}

// Returns the speed this frame wants and advances the charge. While winding up, the wanted speed
// is 0. Once the flyer has stopped, it aims at the robot and records that distance in work_d3. The
// charge then adds each frame's speed to work_d0 until it has covered the distance, touched
// something or reached the view edge. Braking ends at speed 0 with fresh chase offsets and the
// eye's signal cleared.
double step_phase(Enemy& e)
{
    double wanted = 0;
    switch (e.phase) {
    case winding_up:
        e.work_d0 = 0;
        if (e.work_d4 == 0) {
            e.phase = charging;
            double tx = aim_point_x(), ty = aim_point_y();
            e.heading = angle_to_point(e.x, e.y, tx, ty);
            e.work_d3 = std::sqrt((tx - e.x) * (tx - e.x) + (ty - e.y) * (ty - e.y));
        }
        break;
    case charging:
        wanted = charge_speed();
        e.work_d0 += e.work_d4;
        if (e.work_d0 >= e.work_d3 || e.contact_cooldown > 0 || reached_view_edge(e)) e.phase = braking;
        break;
    case braking:
        if (e.work_d4 == 0) {
            e.phase = 0;
            draw_chase_offsets(e);
            EnemyPart* eye = eye_of(e);
            if (eye) eye->phase = 0;
        }
        break;
    // Phase 0 and the slowed frames 1 to 99 cruise toward the chase point.
    default:
        // nothing sets a phase past the charge steps; it would only coast
        if (e.phase < winding_up) wanted = steer_flyer(e, chase_x_base, chase_y_base);
        break;
    }
    return wanted;
}

// bounced: the heading mirrored off the wall
void hit_wall(Enemy& e, short bounced)
{
    e.heading = bounced;
    e.heading_copy = bounced;
    e.work_d4 = std::max(e.work_d4 * 0.5, slowest_after_wall);
    EnemyPart* eye = eye_of(e);
    if (e.phase >= winding_up && eye && eye->work_i[0] == 1 && eye->phase > 0) eye->phase = 0;
    e.phase = slowed_frames;
    draw_chase_offsets(e);
}

void run_live(Enemy& e)
{
    // Contact only hurts during the charging and braking steps (phase above 100); winding up is
    // still harmless.
    e.contact_damage = damage_of_class(e.phase > winding_up ? ramming_class : harmless_class);
    // The body spins 64 angle units a frame through a charge and 16 otherwise.
    e.angle = static_cast<short>(reduce_angle(e.angle + (e.phase >= winding_up ? charge_spin_step : spin_step)));
    if (update_enemy_appearance(e, 0, 1, 0.5) == 1) return;
    if (e.spawn_flag == 1) {
        KindCount* count = kind_count_of(e.kind);
        int left = count ? count->live_left : 0;
        e.leave_off_screen = left > placed_limit || (left == placed_limit && e.state_timer >= leave_after) ? 1 : 0;
    }
    set_flight_velocity(e);
    double wanted = step_phase(e);
    EnemyPart* eye = eye_of(e);
    // While the eye's phase is in the range 1 to 99, the target speed is quartered.
    if (eye && eye->phase >= 1 && eye->phase <= 99) wanted *= busy_slowdown;
    double cruise = e.work_d2;
    e.work_d4 = step_toward(e.work_d4, wanted, cruise / 32);
    // Braking takes a second, larger step of cruise/8 on top of cruise/32. With a cruise speed of
    // 2.0, the speed then drops by up to 0.0625 + 0.25 = 0.3125 a frame.
    if (e.phase == braking) e.work_d4 = step_toward(e.work_d4, wanted, cruise / 8);
    bool ramming = e.phase >= winding_up;
    short bounced = 0;
    // Only while ramming does the flight hit tiles with 10000 damage and use mode 2.
    int result = fly_flyer(e, ramming ? ramming_tile_damage : 0, &bounced, ramming ? ramming_mode : cruising_mode);
    // A stop against a wall destroys the flyer; any other result of 0 or more is a bounce.
    if (result == wall_stopped) e.state = enemy_dying;
    else if (result >= 0) hit_wall(e, bounced);
}

}  // namespace

void update_enemy_k08_std2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_flyer(e); break;
    case enemy_live: run_live(e); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}
