// Kinds 22 and 24 of the extra area, and 28 and 29 of the other areas (but
// area 5) and the tutorial: a charger that closes in on the robot in short
// legs while its gun fires, then rams it when the gun starts the saw. Kind
// 22/28 is the small one, 24/29 the large one with a three-barrel gun. Away
// from the extra area it comes only on ULTRA.
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/area08/charging_flyer.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/area08/charger_variants.h"
#include "parts/shared/part_routines.h"

namespace {

// Both names are the list selectors passed to listed_part; the saw is fetched through behind and
// the gun through in_front.
constexpr int behind = 0, in_front = 2;   // listed_part's names for lists 1 and 2
constexpr int saw_entry = 0, gun_entry = 0;
// Each moving phase is one above its waiting phase, so start_leg's ++phase turns hover into
// approach and wind_up into charge; every phase from wind_up up counts as ramming for contact
// damage and for move_charging_flyer.
constexpr short hover = 0, approach = 1, wind_up = 100, charge = 101;
constexpr double stop_step = 1.6;
// Frames counted in spawn_value with the speed at or below zero before a new leg may start.
constexpr int stopped_frames_to_move = 16;
// An approach stops 64 short of the aim point and a charge runs 32 past it, and no leg is shorter
// than 32: at a distance of 200 the approach leg is 136 and the charge 232; at 80 the approach
// works out to 16 and is raised to 32.
constexpr double wind_up_overshoot = 32, approach_shortfall = 64, shortest_leg = 32;
constexpr int ultra = 4;

// Per-size tuning; each speed and step pair is the target speed and the most it may change in one
// frame, both handed to step_toward.
struct ChargerVariant {
    int map_count_limit;
    double start_factor, live_factor;     // appearance
    int hp;
    short hit_radius, box;
    double rough_radius, margin;
    double approach_speed, approach_step;
    double extra_charge_speed, extra_charge_step;
    double charge_speed, charge_step;     // outside the extra area
    bool big_explosion;
};

constexpr ChargerVariant small_charger = {5, 2.0, 0.5, 120, 10, 8, 16, 80, 2.4, 0.3, 3.6, 1.8, 3.0, 1.05, false};
constexpr ChargerVariant large_charger = {2, 3.0, 0.75, 240, 16, 14, 32, 96, 1.6, 0.2, 2.4, 1.2, 2.0, 0.7, true};

// Any kind other than small_charger_kind() gets the large variant.
const ChargerVariant& variant_of(const Enemy& e)
{
    return e.kind == small_charger_kind() ? small_charger : large_charger;
}

// A missing part counts as idle; a positive phase means the part is at work.
bool is_busy(const EnemyPart* p) { return p && p->phase > 0; }

void start_charger(Enemy& e)
{
    const ChargerVariant& v = variant_of(e);
    // When refuse_over_map_count returns true, setup stops with the record untouched.
    if (refuse_over_map_count(e, v.map_count_limit)) return;
    // A return of 1 leaves the state at enemy_spawned, so the whole setup runs again next frame.
    if (update_enemy_appearance(e, 1, 1, v.start_factor) == 1) return;
    e.hp = v.hp;
    e.hp_max = v.hp;
    e.state = enemy_live;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = v.hit_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = v.box;
    e.box_top = v.box;
    e.box_bottom = v.box;
    e.rough_radius = v.rough_radius;
    e.margin_x = v.margin;
    e.margin_y = v.margin;
    e.frame = 0;
    e.work_d4 = 0;
    e.airborne = 1;
    signed char own = static_cast<signed char>(e.kind);
    add_area_part(e, {2, gun_entry, gun_entry, own, 0, 0, 0, 0, 0, charger_gun_frame});
    if (&v == &large_charger) {
        add_area_part(e, {2, 1, 1, own, 5, -8, 0, 2, gun_entry, charger_barrel_frame});
        add_area_part(e, {2, 2, 2, own, 5, 8, 0, 2, gun_entry, charger_barrel_frame});
        add_area_part(e, {2, 3, 3, own, 0, 0, 0, 2, gun_entry, charger_middle_barrel_frame});
    }
    // The saw is the first entry of list 1, where run_charger looks for it with listed_part(e,
    // behind, saw_entry).
    add_area_part(e, {1, saw_entry, saw_entry, own, 0, 0, 0, 0, 0, charger_saw_frame});
    add_area_part(e, {1, 1, 1, static_cast<signed char>(small_charger_kind()), 0, 0, 0, 0, 0, charger_glow_frame});
    face_enemy_toward_player(e);
    // The facing picked toward the player becomes the heading (facing 0 gives 512, any other 0),
    // and facing is then cleared.
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 0;
    e.work_d3 = 0;
    e.work_i0 = 0;
    e.work_i1 = 0;
    e.work_i2 = 0;
    e.spawn_value = 0;
    // The charger starts at rest; its first leg waits for 16 frames with zero speed and an idle
    // gun.
    e.phase = hover;
}

// Aims at the player's target point, clears the distance run (work_d0) and the stopped-frame
// count, and stores the leg length in work_d1; it must be called from hover or wind_up so that
// ++phase lands on approach or charge.
void start_leg(Enemy& e)
{
    e.heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    e.spawn_value = 0;
    e.work_d0 = 0;
    double distance = distance_to_aim_point(e);
    double length = e.phase == wind_up ? distance + wind_up_overshoot : distance - approach_shortfall;
    e.work_d1 = length < shortest_leg ? shortest_leg : length;
    ++e.phase;
}

void run_charger(Enemy& e)
{
    const ChargerVariant& v = variant_of(e);
    // Set before the appearance check, so it follows the phase even on frames that end early.
    set_ramming_contact_damage(e, e.phase >= wind_up);
    if (update_enemy_appearance(e, 0, 0, v.live_factor) == 1) return;
    set_leave_by_map_count(e, v.map_count_limit);
    set_flight_velocity(e);
    EnemyPart* saw = listed_part(e, behind, saw_entry);
    EnemyPart* gun = listed_part(e, in_front, gun_entry);
    if (e.phase == hover || e.phase == wind_up) {
        // A busy saw turns hover into wind_up, so the next leg is a charge instead of an approach.
        if (is_busy(saw)) e.phase = wind_up;
        e.work_d4 = step_toward(e.work_d4, 0.0, stop_step);
        // spawn_value only climbs once the speed has reached zero; a busy gun holds the leg back,
        // but the count keeps rising, so the leg starts on the first frame the gun goes idle.
        if (e.work_d4 <= 0 && ++e.spawn_value >= stopped_frames_to_move && !is_busy(gun)) start_leg(e);
    } else if (e.phase == approach) {
        e.work_d4 = step_toward(e.work_d4, v.approach_speed, v.approach_step);
        e.work_d0 += e.work_d4;
        // The distance run is the sum of the per-frame speeds; the leg ends past its length or as
        // soon as either the saw or the gun turns busy.
        if (e.work_d0 > e.work_d1 || is_busy(saw) || is_busy(gun)) {
            e.phase = hover;
            if (is_busy(saw)) e.phase = wind_up;
        }
    } else if (e.phase == charge) {
        bool extra = is_extra_area_stage();
        // Charges in the extra area use the faster extra_charge pair.
        e.work_d4 = step_toward(e.work_d4, extra ? v.extra_charge_speed : v.charge_speed,
                                extra ? v.extra_charge_step : v.charge_step);
        e.work_d0 += e.work_d4;
        // A charge also ends once contact_cooldown is above zero; clearing the saw's phase keeps
        // the next hover from turning straight back into wind_up.
        if (e.work_d0 > e.work_d1 || e.contact_cooldown > 0) {
            e.phase = hover;
            if (saw) saw->phase = 0;
        }
    }
    move_charging_flyer(e, e.phase >= wind_up);
}

}  // namespace

void update_enemy_k22_area8(Enemy& e)
{
    // the chargers of the other areas are ULTRA's alone
    if (!is_extra_area_stage() && difficulty < ultra) {
        // Checked before the state switch, so below ULTRA a charger of any state outside the extra
        // area is freed at once.
        e.state = enemy_free;
        return;
    }
    switch (e.state) {
    case enemy_spawned: start_charger(e); break;
    case enemy_live: run_charger(e); break;
    // The large variant ends in a big explosion, the small one in a medium one.
    case enemy_dying:
        if (variant_of(e).big_explosion)
            explode_big(1, e.x, e.y, 1, 1);
        else
            explode_medium(1, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}
