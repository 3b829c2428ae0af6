// The extra boss's escorts (enemy kind 33 of the extra area's second stage)
// and their saws (part kind 33). Sixteen at a time spiral out of the
// releaser as one spinning ring about 192 px wide, then each opens, fires
// eight shots at the robot and flies off toward where it was.
#include "bosses/area08/extra_boss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/score.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

// The same figure feeds boss_score_value, so changing the escort's hit points changes its score as
// well.
constexpr int escort_hp = 240;
constexpr short hit_radius = 10, box = 8;
constexpr double rough_radius = 16;
constexpr int contact_class = 4;
constexpr int saw_kind = 33;
constexpr int list_1_brightness = 192;
constexpr short alpha_blend = 2;
constexpr int fade_in_from = 8;
constexpr short fade_in_step = 8, opaque = 255;

// Ring (100) and leaving (101) both sit at or above ring, which the saw tests to stay grown;
// firing (0) is the only phase below it.
constexpr short ring = 100, firing = 0, leaving = 101;
constexpr double start_radial_speed = 1.4;
constexpr int spin_slows_from = 192;
constexpr double spin_brake = 0.04;
// At 1.4 per step the radius passes 192 on about step 138; the brake of 0.14 per step then stops
// it about ten steps later, so the ring ends a little wider than 192.
constexpr double ring_radius = 192, radial_brake = 0.14;

constexpr short open_frame = 7;
constexpr int open_every = 3;
constexpr int shots_after = 48, shot_every = 16, shots_each = 8;
constexpr int shot_kind = 24;
constexpr double shot_speed = 3.6, shot_margin = 64;
constexpr int shot_scatter = 97, shot_scatter_half = 48;
// Leaving speed climbs 0.032 per step from 0 and reaches 3.2 after 100 steps.
constexpr double leave_speed = 3.2, leave_acceleration = 0.032;
constexpr double gone_margin = 24;
constexpr int tile_damage = 10000;

double& radius(Enemy& e) { return e.work_d0; }
double& radial_speed(Enemy& e) { return e.work_d1; }
double& ring_angle(Enemy& e) { return e.work_d2; }
double& spin(Enemy& e) { return e.work_d3; }
int& shots(Enemy& e) { return e.work_i0; }
double& speed(Enemy& e) { return e.work_d4; }

void appear(Enemy& e)
{
    e.state = enemy_live;
    e.hp = e.hp_max = escort_hp;
    e.score_value = boss_score_value(escort_hp);
    e.hit_radius[0] = hit_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.rough_radius = rough_radius;
    e.margin_x = e.margin_y = -1;
    e.contact_damage = damage_of_class(contact_class);
    speed(e) = 0;
    if (EnemyPart* saw = add_listed_part(e, 1, 0, saw_kind, 0, 0, 0, nullptr, 0)) saw->brightness = list_1_brightness;
    e.airborne = 1;
    radial_speed(e) = start_radial_speed;
    radius(e) = 0;
    spin(e) = 0;
    // The spawn's frame value seeds the ring angle, so it must be read before the frame is reset
    // to 0 below.
    ring_angle(e) = e.frame;
    e.phase = ring;
    e.spawn_value = 0;
    shots(e) = 0;
    e.counter = 0;
    e.angle = 0;
    e.frame = 0;
    e.blend_mode = alpha_blend;
    e.blend_value = 0;
}

// The boss through the stage's leader slot; null while the slot names no
// record (it is -1 until the boss appears).
Enemy* leader()
{
    // an escort met before its boss would read outside the table
    if (boss_script_value < 0 || boss_script_value >= enemy_capacity) return nullptr;
    return &enemy_table[boss_script_value];
}

void spiral(Enemy& e, double* tx, double* ty)
{
    // A spawn_value of 0 marks the first ring step; after that it counts ring steps for the spin
    // brake.
    if (e.spawn_value == 0) {
        e.spawn_value = 1;
        Enemy* boss = leader();
        const EnemyPart* releaser = boss ? x8_releaser(*boss) : nullptr;
        // without its releaser the ring turns about the escort's own point
        e.target_x = releaser ? releaser->x : e.x;
        e.target_y = releaser ? releaser->y : e.y;
        // Centre and starting spin are read from the releaser only once, so later moves of the
        // releaser do not shift this ring.
        spin(e) = releaser ? releaser->work_d[0] : 0;
    } else {
        ++e.spawn_value;
        // From step 192 the spin falls 0.04 per step toward 0; an escort that starts with no spin
        // waits only for its radial speed to stop.
        if (e.spawn_value >= spin_slows_from) spin(e) = step_toward(spin(e), 0.0, spin_brake);
    }
    ring_angle(e) = reduce_angle_double(ring_angle(e) + spin(e));
    radius(e) += radial_speed(e);
    if (radius(e) > ring_radius) radial_speed(e) = step_toward(radial_speed(e), 0.0, radial_brake);
    // Firing starts only when both the outward drift and the spin have come to rest.
    if (radial_speed(e) == 0 && spin(e) == 0) {
        e.phase = firing;
        e.spawn_value = 0;
        shots(e) = 0;
    }
    *tx = rotated_offset_x(e.target_x, radius(e), 0, ring_angle(e));
    *ty = rotated_offset_y(e.target_y, radius(e), 0, ring_angle(e));
}

short angle_to_player(const Enemy& e) { return angle_to_point(e.x, e.y, player_target_x(), player_target_y()); }

void fire(Enemy& e)
{
    ++e.spawn_value;
    // One frame opens every third step, so frame 7 is reached on step 21.
    if (e.frame < open_frame && e.spawn_value % open_every == 0) ++e.frame;
    // Shots fall on steps past 48 that are multiples of 16 (64, 80 and so on), which puts the
    // eighth shot on step 176.
    if (e.spawn_value <= shots_after || e.spawn_value % shot_every != 0) return;
    ++shots(e);
    // The aim at the robot is scattered by -48 to +48 angle units.
    double a = reduce_angle(angle_to_player(e) - shot_scatter_half + sys_rand() % shot_scatter);
    spawn_enemy_bullet(shot_kind, 1, 0, 0, 0, e.x, e.y, shot_speed, a, shot_margin, 0);
    if (shots(e) < shots_each) return;
    e.spawn_value = 0;
    speed(e) = 0;
    e.phase = leaving;
    // The leaving heading is fixed at the robot's position on the last shot and is not updated
    // afterwards.
    e.heading = truncated_angle(angle_to_player(e));
}

// False once the escort has left the view and is freed.
bool leave(Enemy& e, double* tx, double* ty)
{
    ++e.spawn_value;
    // The escort closes again, one frame every third step, as it flies off.
    if (e.frame > 0 && e.spawn_value % open_every == 0) --e.frame;
    speed(e) = step_toward(speed(e), leave_speed, leave_acceleration);
    set_flight_velocity(e);
    *tx = e.x + e.vx;
    *ty = e.y + e.vy;
    // On false, fly returns before fly_flyer_to, so a freed escort is not moved again.
    if (!is_outside_view(e.x, e.y, gone_margin, 1.0)) return true;
    e.state = enemy_free;
    return false;
}

void fly(Enemy& e)
{
    Enemy* boss = leader();
    // they die with the boss; the rest of this frame still runs
    if (boss && boss->state >= enemy_dying) e.state = enemy_dying;
    // From state_timer 8 the blend value rises 8 per step, so an escort starting at 0 is opaque 32
    // steps later.
    if (e.state_timer >= fade_in_from) e.blend_value = step_toward(e.blend_value, opaque, fade_in_step);
    double tx = e.x, ty = e.y;
    if (e.phase == ring) spiral(e, &tx, &ty);
    else if (e.phase == firing) fire(e);
    else if (!leave(e, &tx, &ty)) return;
    // While firing, tx and ty stay at the escort's own point, so it holds its place.
    fly_flyer_to(e, tx, ty, tile_damage, nullptr, circle_mode_break);
}

}  // namespace

void update_boss_k33_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: fly(e); break;
    case enemy_dying:
        // An escort dies in a single update: one medium blast, then its record is freed.
        explode_medium(1, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

namespace {

constexpr double saw_rough_radius = 24;
constexpr double saw_small = 50, saw_full = 100, saw_grow = 5, saw_shrink = 2.5;
constexpr double saw_spin = 48;
// slot 65 carries the area's saw
constexpr int saw_sound = se_boss_jump;

}  // namespace

void update_boss_part_k33_area8(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = saw_rough_radius;
        // The saw starts at half size and transparent; it takes its fade from the escort below.
        p.scale_percent = saw_small;
        p.blend_mode = alpha_blend;
        p.blend_value = 0;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    const Enemy& o = *p.owner;
    place_part_on_owner(p);
    // Copying the owner's blend value keeps the saw and the escort fading in together.
    p.blend_value = o.blend_value;
    if (o.phase >= ring) {
        // The sound plays once for each growth, on the first growing step, while the scale is
        // still at or below 50.
        if (p.scale_percent <= saw_small) request_sound(saw_sound);
        // The saw grows 5 per step (10 steps to full size) while the escort circles or leaves, and
        // shrinks 2.5 per step (20 steps) while it fires.
        p.scale_percent = step_toward(p.scale_percent, saw_full, saw_grow);
    } else {
        p.scale_percent = step_toward(p.scale_percent, saw_small, saw_shrink);
    }
    // The saw spins 48 units per step only while it is larger than its small size, so a shrunk saw
    // stands still.
    if (p.scale_percent > saw_small) p.angle = reduce_angle_double(p.angle + saw_spin);
}
