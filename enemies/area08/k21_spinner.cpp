// Kind 21 of the extra area: a spinner that hovers with six beam guns turning
// about its saw; when a gun starts the saw it winds up, then rams the robot.
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/area08/charging_flyer.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Both refuse_over_map_count and set_leave_by_map_count use this limit of 2.
constexpr int map_count_limit = 2;
constexpr int spinner_hp = 360;
constexpr int own_kind = 21;
constexpr int behind = 0;             // listed_part's name for list 1
constexpr int saw_entry = 0, first_gun_entry = 1;
constexpr int gun_count = 6;
// The guns are spread about a sixth of a 1024-unit turn apart.
constexpr short gun_angles[gun_count] = {0, 170, 342, 512, 682, 854};
// The phases are ordered, so comparisons with wind_up split hovering from winding up and charging.
constexpr short hover = 0, wind_up = 100, charge = 101;
constexpr int animation_beat = 4, animation_frames = 8;
constexpr double stop_step = 1.6;
constexpr int wind_up_frames = 15;    // stopped frames before the charge may start
constexpr double charge_shortfall = 32, shortest_charge = 32;
constexpr double charge_speed = 4.0, charge_step = 1.0;
constexpr double full_spin = 1.6, spin_up_step = 0.2, spin_down_step = 0.8;

// A missing part never counts as busy.
bool is_busy(const EnemyPart* p) { return p && p->phase > 0; }

void start_spinner(Enemy& e)
{
    // Either check can end the start before any stats are set.
    if (refuse_over_map_count(e, map_count_limit)) return;
    if (update_enemy_appearance(e, 1, 1, 4.0) == 1) return;
    e.hp = spinner_hp;
    e.hp_max = spinner_hp;
    e.state = enemy_live;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 20;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 16;
    e.box_top = 16;
    e.box_bottom = 16;
    e.rough_radius = 32;
    e.margin_x = 96;
    e.margin_y = 96;
    e.frame = 0;
    e.airborne = 1;
    e.work_d4 = 0;
    add_area_part(e, {1, saw_entry, saw_entry, own_kind, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < gun_count; ++i) {
        signed char entry = static_cast<signed char>(first_gun_entry + i);
        add_area_part(e, {1, entry, entry, own_kind, 0, 0, gun_angles[i], 0, 0, 1});
    }
    face_enemy_toward_player(e);
    // The heading points along the facing the player check picked (512 or 0), after which facing
    // is reset to 0.
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    e.spawn_value = 0;
    e.work_d0 = 0;
    e.work_d1 = 0;
    // work_i0 is the spin direction, +1 or -1, chosen at random.
    e.work_i0 = sys_rand() % 2 == 0 ? -1 : 1;
    e.work_d2 = 0;
    e.phase = hover;
}

void start_charge(Enemy& e)
{
    e.heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    e.spawn_value = 0;
    e.work_d0 = 0;
    // The charge length stops 32 short of the aim point with a minimum of 32; for example, 100
    // away gives 68, and 50 away gives 32.
    double length = distance_to_aim_point(e) - charge_shortfall;
    e.work_d1 = length < shortest_charge ? shortest_charge : length;
    e.phase = charge;
    // The spin direction flips for the next hover.
    e.work_i0 = -e.work_i0;
}

void run_spinner(Enemy& e)
{
    if (e.state_timer % animation_beat == 0) e.frame = static_cast<short>((e.frame + 1) % animation_frames);
    set_ramming_contact_damage(e, e.phase > wind_up);
    if (update_enemy_appearance(e, 0, 0, 0.75) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    set_flight_velocity(e);
    EnemyPart* saw = listed_part(e, behind, saw_entry);
    if (e.phase == hover || e.phase == wind_up) {
        // Once the saw part is busy, hovering turns into winding up.
        if (is_busy(saw)) e.phase = wind_up;
        e.work_d4 = step_toward(e.work_d4, 0.0, stop_step);
        // spawn_value counts only the stopped frames of winding up; the charge waits for more than
        // 15 of them and an idle first gun.
        if (e.work_d4 <= 0 && e.phase == wind_up && ++e.spawn_value > wind_up_frames &&
            !is_busy(listed_part(e, behind, first_gun_entry)))
            start_charge(e);
    } else if (e.phase == charge) {
        e.work_d4 = step_toward(e.work_d4, charge_speed, charge_step);
        e.work_d0 += e.work_d4;
        // The charge ends after covering its length or on contact cooldown; resetting the saw's
        // phase lets a gun start it again.
        if (e.work_d0 > e.work_d1 || e.contact_cooldown > 0) {
            e.phase = hover;
            if (saw) saw->phase = 0;
        }
    }
    // While hovering, the spin ramps to ±1.6; while winding up or charging it drops toward 0 by
    // 0.8 a frame.
    if (e.phase < wind_up)
        e.work_d2 = step_toward(e.work_d2, e.work_i0 * full_spin, spin_up_step);
    else
        e.work_d2 = step_toward(e.work_d2, 0.0, spin_down_step);
    // Tiles are cut while winding up as well as while charging.
    move_charging_flyer(e, e.phase >= wind_up);
}

}  // namespace

void update_enemy_k21_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_spinner(e); break;
    case enemy_live: run_spinner(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
