// The drone a mid-boss twin releases from its back hatch: it spins up its
// saw, charges at the robot, brakes, opens and fires twelve rings, then
// flies back to the hatch and docks. While it is out its twin neither fires
// nor jumps, since the open hatch keeps the twin busy.
#include <algorithm>
#include <cmath>

#include "bosses/area08/midboss_twin_layout.h"
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/score.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/listed_parts.h"

using namespace twins::extra;

namespace {

constexpr int escort_hp = 550;
constexpr short hit_radius = 13;
constexpr short box = 11;
constexpr double rough_radius = 16;
constexpr int saw_kind = 33;
constexpr int saw_frame = 15;
constexpr int saw_brightness = 192;
constexpr int saw_out_class = 4;
constexpr int saw_in_class = 0;
constexpr int tile_damage = 10000;
constexpr double top_speed = 6.4;
constexpr double acceleration = 0.4;
constexpr double least_bounce_speed = 0.8;

constexpr int spin_up_frames = 16;
constexpr int open_frame = 7;
constexpr int open_beat = 3;
constexpr int first_ring_after = 8;        // firing frames before the rings start
constexpr int ring_beat = 6;
constexpr int rings = 12;
constexpr int ring_kind = 1;
constexpr double ring_speed = 2.6;
constexpr double ring_margin = 64;
// muzzle (x, y) from the drone and angle of each bullet of a ring, in this order
constexpr double ring_shots[8][3] = {{14, 0, 0},     {10, 10, 128},  {0, 14, 256},  {-10, 10, 384},
                                     {-14, 0, 512},  {-10, -10, 640}, {0, -14, 768}, {10, -10, 896}};
constexpr int return_wait = 32;
constexpr double dock_reach = 2;
constexpr double saw_docked_scale = 55;

constexpr double saw_rough_radius = 32;
constexpr double saw_small = 50, saw_large = 100;
constexpr double saw_grow = 5, saw_shrink = 2.5;
constexpr double saw_spin = 48;

enum EscortPhase : short {
    firing = 0,
    docking = 99,
    released = 100,
    spinning_up = 101,
    charging = 102,
    braking = 103,
    waiting_to_return = 200,
    returning = 201,
};

// Fields in this kind's roles.
int& twin_slot(Enemy& e) { return e.work_i0; }
int& firing_frames(Enemy& e) { return e.work_i1; }
int& rings_fired(Enemy& e) { return e.work_i2; }
int& timer(Enemy& e) { return e.spawn_value; }
double& travelled(Enemy& e) { return e.work_d0; }
double& charge_length(Enemy& e) { return e.work_d1; }

Enemy* twin_of(Enemy& e)
{
    // a slot that is no enemy's would index past the table
    if (twin_slot(e) < 0 || twin_slot(e) >= enemy_capacity) return nullptr;
    return &enemy_table[twin_slot(e)];
}

// The twin's hatch while the twin still has its parts.
EnemyPart* hatch_of(Enemy& e)
{
    Enemy* twin = twin_of(e);
    // a freed twin's lists are gone; its slot may already hold another enemy
    if (!twin || twin->state == enemy_free) return nullptr;
    return escort_hatch(*twin);
}

void appear(Enemy& e)
{
    e.state = enemy_live;
    e.hp = e.hp_max = escort_hp;
    e.score_value = boss_score_value(escort_hp);
    e.hit_radius[0] = hit_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.rough_radius = rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.airborne = 1;
    e.work_d4 = 0;
    if (EnemyPart* saw = add_listed_part(e, 1, 0, saw_kind, 0, 0, 0, nullptr, saw_frame)) saw->brightness = saw_brightness;
    face_enemy_toward_player(e);
    e.facing = 0;
    // the hatch passes its twin's slot as the spawn flags
    twin_slot(e) = e.frame;
    e.frame = 0;
    timer(e) = 0;
    firing_frames(e) = 0;
    rings_fired(e) = 0;
    travelled(e) = 0;
    charge_length(e) = 0;
    e.phase = released;
}

void fire_ring(const Enemy& e)
{
    for (const auto& shot : ring_shots)
        spawn_enemy_bullet(ring_kind, 1, 0, 0, 0, e.x + shot[0], e.y + shot[1], ring_speed, shot[2], ring_margin, 0);
}

void fire(Enemy& e)
{
    ++timer(e);
    if (e.frame < open_frame) {
        if (timer(e) % open_beat == 0) ++e.frame;
        return;
    }
    ++firing_frames(e);
    if (firing_frames(e) <= first_ring_after || firing_frames(e) % ring_beat != 0) return;
    if (++rings_fired(e) <= rings) {
        fire_ring(e);
        return;
    }
    timer(e) = 0;
    e.phase = waiting_to_return;
}

double toward(double from, double to, double step) { return step_toward(from, to, std::fabs(step)); }

// A wall turns the drone onto the wall's own angle (not the heading
// mirrored off it), slowed; a stuck drone is destroyed.
void take_move_result(Enemy& e, int result)
{
    if (result == wall_stopped) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        e.heading = result;
        e.heading_copy = static_cast<short>(result);
        e.work_d4 = std::max(least_bounce_speed, e.work_d4 / 2);
    }
}

void fly_home(Enemy& e, double hx, double hy)
{
    e.work_d4 = step_toward(e.work_d4, top_speed, acceleration);
    e.heading = angle_to_point(e.x, e.y, hx, hy);
    double tx = toward(e.x, hx, e.vx), ty = toward(e.y, hy, e.vy);
    take_move_result(e, fly_flyer_to(e, tx, ty, tile_damage, nullptr, circle_mode_break));
    if (std::fabs(e.x - hx) < dock_reach && std::fabs(e.y - hy) < dock_reach) e.phase = docking;
}

void dock(Enemy& e, double hx, double hy)
{
    e.vx = hx - e.x;
    e.vy = hy - e.y;
    const EnemyPart* saw = listed_part(e, 0, 0);
    if (saw && saw->scale_percent < saw_docked_scale) {
        e.state = enemy_free;
        if (EnemyPart* hatch = hatch_of(e)) {
            hatch->phase = 0;
            hatch->frame = hatch_closed_frame;
        }
    }
}

void live(Enemy& e)
{
    Enemy* twin = twin_of(e);
    if (!twin || twin->state != enemy_live) e.state = enemy_dying;
    e.contact_damage = damage_of_class(e.phase < released ? saw_in_class : saw_out_class);
    set_flight_velocity(e);
    const EnemyPart* hatch = hatch_of(e);
    // with the twin gone the drone is already going down this frame; it heads nowhere
    double hx = hatch ? hatch->work_d[0] : e.x;
    double hy = hatch ? hatch->work_d[1] : e.y;
    switch (e.phase) {
    case released:
        e.phase = spinning_up;
        timer(e) = 0;
        break;
    case spinning_up:
        if (++timer(e) < spin_up_frames) break;
        timer(e) = 0;
        e.heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
        travelled(e) = 0;
        {
            double dx = player_target_x() - e.x, dy = player_target_y() - e.y;
            charge_length(e) = std::sqrt(dx * dx + dy * dy);
        }
        e.phase = charging;
        break;
    case charging:
        e.work_d4 = step_toward(e.work_d4, top_speed, acceleration);
        travelled(e) += e.work_d4;
        if (travelled(e) >= charge_length(e)) e.phase = braking;
        break;
    case braking:
        e.work_d4 = step_toward(e.work_d4, 0.0, acceleration);
        if (e.work_d4 == 0) {
            timer(e) = 0;
            firing_frames(e) = 0;
            rings_fired(e) = 0;
            e.phase = firing;
        }
        break;
    case firing: fire(e); break;
    case waiting_to_return:
        if (++timer(e) >= return_wait) e.phase = returning;
        break;
    case returning: fly_home(e, hx, hy); return;
    case docking: dock(e, hx, hy); break;
    default: break;
    }
    bool saw_out = e.phase >= released;
    take_move_result(e, fly_flyer(e, saw_out ? tile_damage : 0, nullptr, saw_out ? circle_mode_break : circle_mode_slide));
}

void burst(Enemy& e)
{
    Enemy* twin = twin_of(e);
    if (twin && twin->state == enemy_live) {
        if (EnemyPart* hatch = escort_hatch(*twin)) hatch->phase = 0;
    }
    explode_medium(1, e.x, e.y, 1, 1);
    e.state = enemy_free;
}

void update_saw(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = saw_rough_radius;
        p.scale_percent = saw_small;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2 || !p.owner) return;
    place_part_on_owner(p);
    if (p.owner->phase >= released) {
        if (p.scale_percent <= saw_small) request_sound(se_area_saw);
        p.scale_percent = step_toward(p.scale_percent, saw_large, saw_grow);
    } else {
        p.scale_percent = step_toward(p.scale_percent, saw_small, saw_shrink);
    }
    if (p.scale_percent > saw_small) p.angle = reduce_angle_double(p.angle + saw_spin);
}

}  // namespace

void update_midboss_k33_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying: burst(e); break;
    default: break;
    }
}

void update_midboss_part_k33_area8(EnemyPart& p)
{
    // kind 33 is also the right twin's legs, holder and guns
    if (p.frame == saw_frame) update_saw(p);
    else update_midboss_part_k31_area8(p);
}
