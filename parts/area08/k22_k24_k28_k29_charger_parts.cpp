// Part kinds 22 and 24 of the extra area, and 28 and 29 everywhere: the
// chargers' saw, gun, barrels and glows. The small charger's gun (variant A)
// fires single shots; the large one's (variant B) fans its three barrels out
// and in over four volleys. Every third attack starts the saw instead.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/area08/charger_variants.h"
#include "parts/area08/k21_k22_k24_k28_k29_saw.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/area_guns.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// listed_part takes the list first and the entry second: the saw is entry 0 behind the owner, and
// the barrels are entries 1 to 3 in front.
constexpr int behind = 0, in_front = 2;   // listed_part's names for lists 1 and 2
constexpr int saw_entry = 0;
constexpr int first_barrel_entry = 1, barrel_count = 3;

// Each variant picks one of its two intervals by area, and gun_interval passes that choice through
// scaled_interval.
struct GunVariant {
    double saw_radius, gun_radius;
    int extra_interval, interval;   // b in the extra area and elsewhere
};
constexpr GunVariant variant_a = {32, 16, 20, 30};
constexpr GunVariant variant_b = {48, 32, 80, 120};

constexpr double aim_speed = 1.9;
constexpr int aim_tolerance = 64;
constexpr double view_margin = 128;
constexpr int attacks_per_cycle = 3;   // two volleys, then a saw run
// The attack phase counts up from 1 each frame; shots start only past phase 8, and at phase 8
// variant B's spread snaps to its target.
constexpr short spread_phase = 8;

// variant A's single shot
constexpr int shot_beat = 8;
constexpr int bullet_kind = 1;
constexpr double muzzle_along = 15;
constexpr double shot_margin = 64;
constexpr double shot_recoil = 6.0;
constexpr double volley_turn = 1.0;

// variant B's fan
constexpr double idle_spread = 192, spread_step = 48;
constexpr double volley_spread_turn = 4.8, idle_spread_turn = 9.6;
constexpr double idle_turn = 16;
constexpr double barrel_speed = 2.0;
constexpr double side_muzzle_along = 15, middle_muzzle_along = 22;

constexpr double barrel_radius = 32;

// the glows: pictures 6 to 9 and back
constexpr double glow_radius = 32;
constexpr int glow_interval = 6;
constexpr double small_glow_scale = 66, glow_scale = 100;
constexpr short glow_blend = 1;
constexpr short glow_bright = 255, glow_brighten = 32, glow_dim = 16;
constexpr int glow_beat = 3;
constexpr int glow_first = 6, glow_last = 9;
constexpr short owner_charging = 100;

bool is_variant_a(const EnemyPart& p)
{
    // This goes by the part's own kind, so a gun on the small charger is variant A in every area.
    return p.kind == small_charger_kind();
}

const GunVariant& variant_of(const EnemyPart& p) { return is_variant_a(p) ? variant_a : variant_b; }

int gun_interval(const EnemyPart& p)
{
    const GunVariant& v = variant_of(p);
    return scaled_interval(is_extra_area_stage() ? v.extra_interval : v.interval, 0);
}

void start_gun(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = variant_of(p).gun_radius;
    p.interval = gun_interval(p);
    p.counter = 0;
    // The cycle starts at a random one of its three steps, so the first attack may already be a
    // saw run.
    p.work_i[0] = sys_rand() % attacks_per_cycle;
    p.work_d[0] = 0;
    p.work_d[1] = 0;
    p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 3);
    p.base_angle = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
}

bool is_held(const EnemyPart& p, short aim)
{
    // The gun is held while the robot is destroyed, while the owner is still appearing, while the
    // gun points more than 64 away from the aim, or while the gun is out of view by more than 128.
    int off = std::abs(angle_difference(aim, static_cast<short>(truncated_angle(p.base_angle))));
    return player.destroyed_timer != 0 || p.owner->appear_phase != 0 || off > aim_tolerance ||
           is_outside_view(p.x, p.y, view_margin, 1.0);
}

void fire_single_shot(EnemyPart& p, double aim)
{
    // With the phase rising by 1 a frame, counter reaches 1 at phase 16 and fires, then reaches 2
    // at phase 24, which ends the attack: one shot per attack.
    if (p.phase > spread_phase && p.phase % shot_beat == 0) {
        ++p.counter;
        if (p.counter == 1) {
            fire_area_bullet(bullet_kind, area_muzzle_x(p, muzzle_along, 0), area_muzzle_y(p, muzzle_along, 0),
                             aim_speed, p.base_angle, shot_margin);
            p.recoil = shot_recoil;
        }
        if (p.counter == 2) p.phase = 0;
    }
    // During the attack the gun still follows the aim, but at only 1 a frame, against 16 when
    // idle.
    p.base_angle = turn_toward_angle(aim, p.base_angle, volley_turn);
}

// work_d[0] is the spread, work_d[1] the spread it turns to.
void fire_fan(EnemyPart& p)
{
    if (p.phase == spread_phase) p.work_d[0] = p.work_d[1];
    if (p.phase <= spread_phase) return;
    // Each time the spread reaches its target, the barrels fire and the target closes by 48:
    // volleys at 192, 144, 96 and 48, then the target stops at 0 and the attack ends.
    if (p.work_d[0] == p.work_d[1]) {
        for (int i = 0; i < barrel_count; ++i)
            if (EnemyPart* barrel = listed_part(*p.owner, in_front, first_barrel_entry + i)) barrel->phase = 1;
        p.work_d[1] -= spread_step;
        if (p.work_d[1] <= 0) {
            p.work_d[1] = 0;
            p.phase = 0;
        }
    }
    // The spread keeps turning on the frame the attack ends; after that the idle branch opens it
    // back toward 192.
    p.work_d[0] = turn_toward_angle(p.work_d[1], p.work_d[0], unscale_by_balance(volley_spread_turn));
}

void run_gun(EnemyPart& p)
{
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    short aim = aim_at_player(0, p.x, p.y, aim_speed);
    EnemyPart* saw = listed_part(*p.owner, behind, saw_entry);
    if (run_fire_clock(p, is_held(p, aim))) {
        // The interval is read again at each attack rather than kept from start_gun.
        p.interval = gun_interval(p);
        if (p.work_i[0] == 2) {
            // On step 2 the saw takes the attack; the gun's own phase stays 0, so the gun keeps
            // idling meanwhile.
            if (saw) saw->phase = 1;
        } else {
            p.phase = 1;
            p.counter = 0;
        }
        p.work_i[0] = (p.work_i[0] + 1) % attacks_per_cycle;
    }
    if (p.phase > 0) {
        ++p.phase;
        // Holding the countdown at 0 during an attack makes the wait start only after the volley
        // ends; the same holds while the saw runs, below.
        p.countdown = 0;
        if (is_variant_a(p))
            fire_single_shot(p, aim);
        else
            fire_fan(p);
    } else {
        p.base_angle = turn_toward_angle(aim, p.base_angle, idle_turn);
        if (!is_variant_a(p)) {
            // Between attacks, variant B reopens its spread toward 192 at 9.6 a frame.
            p.work_d[1] = idle_spread;
            p.work_d[0] = turn_toward_angle(p.work_d[1], p.work_d[0], idle_spread_turn);
        }
    }
    if (saw && saw->phase > 0) p.countdown = 0;
    p.angle = p.base_angle;
}

void run_barrel(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = barrel_radius;
        p.interval = 0;
        p.counter = 0;
        p.work_i[0] = 0;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    p.facing = p.owner->facing;
    place_part_on_parent(p);
    const EnemyPart* gun = p.parent_part;
    if (gun) {
        p.base_angle = gun->base_angle;
        // Side barrels fan to either side of the gun's heading by the spread, with the sign taken
        // from the side their offset lies on; the middle barrel keeps the gun's heading.
        if (p.frame == charger_barrel_frame)
            p.base_angle = reduce_angle_double(p.offset_y > 0 ? p.base_angle + gun->work_d[0]
                                                              : p.base_angle - gun->work_d[0]);
    }
    if (p.phase == 1) {
        double along = p.frame == charger_barrel_frame ? side_muzzle_along : middle_muzzle_along;
        fire_area_bullet(bullet_kind, area_muzzle_x(p, along, 0), area_muzzle_y(p, along, 0), barrel_speed,
                         p.base_angle, shot_margin);
        // The phase is cleared on the same frame, so each volley fires one bullet per barrel.
        p.phase = 0;
    }
    p.angle = p.base_angle;
}

void run_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = glow_radius;
        p.scale_percent = p.owner->kind == small_charger_kind() ? small_glow_scale : glow_scale;
        p.blend_mode = glow_blend;
        p.blend_value = glow_bright;
        p.interval = glow_interval;
        p.counter = glow_last;
        p.work_i[0] = 1;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    // The glow brightens by 32 a frame until the owner's phase reaches 100, then dims by 16 a
    // frame: from 255 it is dark after 16 frames.
    if (p.owner->phase < owner_charging)
        p.blend_value = step_toward<short>(p.blend_value, glow_bright, glow_brighten);
    else
        p.blend_value = step_toward<short>(p.blend_value, 0, glow_dim);
    // Every third frame the picture steps one way until it hits 6 or 9, then turns back: 6, 7, 8,
    // 9, 8, 7, 6, a round of 18 frames.
    if (p.age % glow_beat == 0) {
        p.frame += p.work_i[0];
        if (p.frame >= glow_last) {
            p.frame = glow_last;
            p.work_i[0] = -1;
        } else if (p.frame <= glow_first) {
            p.frame = glow_first;
            p.work_i[0] = 1;
        }
    }
}

}  // namespace

void update_part_k22_area8(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == charger_saw_frame) {
        update_saw_part(p, variant_of(p).saw_radius);
        return;
    }
    if (p.frame == charger_gun_frame) {
        if (p.state == 1) start_gun(p);
        if (p.state == 3) {
            p.state = 0;
            return;
        }
        if (p.state == 2) run_gun(p);
        return;
    }
    if (p.frame == charger_barrel_frame || p.frame == charger_middle_barrel_frame) {
        run_barrel(p);
        return;
    }
    // The glow's frame moves between 6 and 9, so the glow is caught by a range rather than by one
    // frame.
    if (p.frame >= charger_glow_frame) run_glow(p);
}
