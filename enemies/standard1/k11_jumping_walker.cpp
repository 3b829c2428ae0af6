// Kind 11 of the first set: the heavy two-legged walker with three arms. It
// walks, breaks the ground under its feet, and when restless jumps across
// the stage to land beyond the robot, shaking the screen.
#include <algorithm>
#include <cmath>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard1/ground_target.h"
#include "enemies/standard1/walker_body.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

// This state follows enemy_dying, or a move that returns 1, and plays the huge explosion one frame
// later before freeing the record.
constexpr short exploding = 6;
constexpr int jet_part_kind = 14;
constexpr int back_brightness = 192;
// A counter at or above this stops the walk and, once settled, starts a jump. Ground broken under
// the feet sets it straight away.
constexpr int restless = 192;
constexpr double target_distance = 160;
constexpr double walk_speed = 2.0;
constexpr double acceleration = 0.25;
constexpr short probe = 16;
// Damage dealt to the ground under it: 16 while walking, 8 while dropping.
constexpr int walk_damage = 16, drop_damage = 8;
constexpr double view_margin = 64;
constexpr short straight_up = 768;
constexpr double landing_offset = -64;   // lands this far beyond the robot
// The first rise aims 32 above the take-off y. Each wall met while crossing raises the target by a
// further 16.
constexpr double rise_height = 32, next_rise = 16;
constexpr double rise_speed = 4.8, rise_step = 0.0875;
constexpr double cross_speed = 4, cross_step = 0.075, cross_turn = 4.8;
constexpr double near_column = 32, least_speed = 0.1;
// A move result equal to this kills it. Any other result of 0 or more is treated as a wall and
// bounces it.
constexpr int crushed = 1024;
constexpr int shake_frames = 8;
constexpr int turn_dust_effect = 17;

// parent_index is looked up with listed_part(list - 1, …), because listed_part counts lists one
// below add_listed_part.
struct PartSpec {
    signed char list, index, kind;    // kind -1: its own
    signed char ox, oy;
    short angle;
    signed char parent_index;         // in the same list, -1 none
    signed char parameter;
};

// Each entry's parent appears earlier in the array (index 0, then 2, then 1 per leg), so it
// already exists when its child is added.
const PartSpec parts[10] = {
    {1, 0, -1, 0, 8, 256, -1, 0},   {1, 2, -1, 0, 0, 256, 0, 3},   {1, 1, -1, 0, 32, 256, 2, 2},
    {1, 3, -1, 0, -19, 0, -1, 6},   {1, 4, -1, 0, -16, 0, -1, 5},  {1, 5, jet_part_kind, 0, 0, 256, 1, 90},
    {2, 0, -1, 0, 8, 768, -1, 0},   {2, 2, -1, 0, 0, 768, 0, 3},   {2, 1, -1, 0, 32, 768, 2, 2},
    {2, 3, -1, 0, -16, 0, -1, 4},
};

constexpr WalkerBody body = {40, -1, 2800, {{15, 0, -20}, {11, 0, 0}, {16, 0, 23}}, 12, 28, 39, true};

// A gun part that does not exist counts as idle.
bool guns_idle(const Enemy& e)
{
    const EnemyPart* guns[3] = {listed_part(e, 0, 3), listed_part(e, 0, 4), listed_part(e, 1, 3)};
    for (const EnemyPart* g : guns)
        if (g && g->phase != 0) return false;
    return true;
}

void spawn_walker(Enemy& e)
{
    start_walker_body(e, body);
    for (const PartSpec& s : parts) {
        EnemyPart* parent = s.parent_index >= 0 ? listed_part(e, s.list - 1, s.parent_index) : nullptr;
        int kind = s.kind < 0 ? e.kind : s.kind;
        EnemyPart* p = add_listed_part(e, s.list, s.index, kind, s.ox, s.oy, s.angle, parent, s.parameter);
        // the back leg and the two back arms are made dim: the legs read it
        if (p && s.list == 1 && s.kind < 0) p->brightness = back_brightness;
    }
    e.draw_variant = 1;
}

// The body box along the heading; touched tells of a solid enemy met, and
// bounced receives the heading mirrored off a wall met.
int fly(Enemy& e, uint8_t* touched, short* bounced)
{
    set_flight_velocity(e);
    // The mover may rewrite the heading when it hits a wall; that mirrored value is handed back
    // through bounced.
    short heading = static_cast<short>(truncated_angle(e.heading));
    int result = move_circle_flagged(&e.x, &e.y, e.box_half_width, e.box_top, e.box_bottom, &heading, e.x + e.vx,
                                     e.y + e.vy, enemy_move_step, touched);
    *bounced = heading;
    return result;
}

// A ceiling met while rising sends it back down (a heading of 128-384), so it
// drops straight to the landing phases.
void take_wall(Enemy& e, short bounced)
{
    e.heading = bounced;
    e.heading_copy = bounced;
    // Halving the speed on every bounce makes repeated wall hits die down.
    e.work_d4 *= 0.5;
}

bool heads_down(const Enemy& e) { return e.heading >= 128 && e.heading <= 384; }

void turn_in_air(Enemy& e)
{
    if (e.appear_phase != 0) return;
    e.facing = step_toward<short>(e.facing, e.facing_target, 32);
    e.frame = is_facing_settled(e.facing) ? 0 : 1;
}

void walk(Enemy& e)
{
    bool idle = guns_idle(e);
    aim_at_ground_target(e, target_distance);
    turn_facing_toward_player(e, idle && !e.airborne ? 1 : 0, 0, 1);
    double speed = !idle || e.counter >= restless ? 0 : walk_speed;
    // A return of 1 from the mover sends it straight to the exploding state.
    if (move_ground_walker(e, probe, speed, acceleration, 0, 0) == 1) e.state = exploding;
    if (probe_ground_under_enemy(e, 1, walk_damage, 1) == 1) e.counter = restless;
    // While a boss gauge shows, an off-screen walker never builds up to a jump.
    if (is_outside_view(e.x, e.y, view_margin, 1.0) && boss_gauge_count > 0) e.counter = 0;
    // A jump starts only if every condition holds together: restless, facing settled, guns idle,
    // on the ground and stopped.
    if (e.counter >= restless && is_facing_settled(e.facing) && idle && !e.airborne && e.vx == 0) {
        e.counter = 0;
        e.phase = 1;
        e.airborne = 1;
        e.heading = straight_up;
        e.work_d4 = 1.0;
        e.target_x = find_landing_column(e, nullptr, 0, aim_point_x(), landing_offset);
        e.facing_target = e.x > e.target_x ? 0 : 255;
        e.target_y = e.y - rise_height;
    }
}

void rise(Enemy& e)
{
    turn_in_air(e);
    // Phase 2 is a one-frame decision point, reached by rising to the target or by meeting a wall.
    if (e.phase == 1 && e.y <= e.target_y) e.phase = 2;
    e.work_d4 = step_toward(e.work_d4, rise_speed, rise_step);
    uint8_t touched = 0;
    short bounced = 0;
    int result = fly(e, &touched, &bounced);
    if (result == crushed) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        e.phase = 2;
        take_wall(e, bounced);
    }
    // A downward heading from a ceiling bounce skips the cross and brakes to a drop in phase 4.
    // Otherwise crossing starts again from speed 1.0 toward the landing column.
    if (e.phase == 2) {
        e.counter = 0;
        if (heads_down(e)) {
            e.phase = 4;
        } else {
            e.phase = 3;
            e.work_d4 = 1.0;
            e.direction = e.x <= e.target_x ? 1 : -1;
        }
    }
    // Touching a solid enemy overrides the decision above and goes straight to braking.
    if (touched) e.phase = 4;
}

void cross(Enemy& e)
{
    turn_in_air(e);
    short aim = e.direction == -1 ? 512 : 0;
    e.heading = turn_toward_angle(aim, e.heading, cross_turn);
    double wanted = turn_falloff_speed(aim, e.heading, cross_speed);
    if (e.phase == 3) {
        double distance = std::fabs(e.x - e.target_x);
        // Within 32 of the column the speed is capped at distance × wanted / 32, but never below
        // 0.1. For example, 16 away with wanted 4 gives a cap of 2.
        if (distance < near_column) e.work_d4 = std::min(e.work_d4, std::max(least_speed, distance * wanted / 32));
        if ((e.direction == 1 && e.x >= e.target_x) || (e.direction == -1 && e.x <= e.target_x)) e.phase = 4;
    }
    // Phase 4 brakes at 0.075 per frame, so from 4 it stops in about 54 frames.
    if (e.phase == 4) wanted = 0;
    e.work_d4 = step_toward(e.work_d4, wanted, cross_step);
    uint8_t touched = 0;
    short bounced = 0;
    int result = fly(e, &touched, &bounced);
    if (result == crushed) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        take_wall(e, bounced);
        // Otherwise it climbs again 16 higher than before. Once the target passes above y 0, it
        // gives up and brakes instead.
        if (heads_down(e)) {
            e.phase = 4;
        } else {
            e.heading = straight_up;
            e.work_d4 = 1.0;
            e.counter = 0;
            e.phase = 1;
            e.airborne = 1;
            e.target_y -= next_rise;
            if (e.target_y < 0) e.phase = 4;
        }
    }
    // A full stop or a touch hands over to the fall in phase 5.
    if (e.work_d4 == 0 || touched) {
        e.phase = 5;
        e.counter = 0;
    }
}

void drop(Enemy& e)
{
    turn_in_air(e);
    // With zero walk speed the mover only lets it fall.
    if (move_ground_walker(e, probe, 0, acceleration, 0, 0) == 1) e.state = exploding;
    probe_ground_under_enemy(e, 1, drop_damage, 0);
    // It stays in phase 5 until the mover reports it grounded.
    if (e.airborne) return;
    // The shake and the quake sound only happen for a landing within 64 of the view.
    if (!is_outside_view(e.x, e.y, view_margin, 1.0)) {
        start_screen_shake(shake_frames);
        request_sound(se_quake);
    }
    e.counter = 0;
    e.heading = 0;
    e.phase = 0;
    e.work_d4 = 0;
}

void run_live(Enemy& e)
{
    bool was_settled = is_facing_settled(e.facing);
    switch (e.phase) {
    case 0: walk(e); break;
    case 1:
    case 2: rise(e); break;
    case 3:
    case 4: cross(e); break;
    case 5: drop(e); break;
    default: break;
    }
    // Turn dust appears only on the ground, when the facing first leaves settled this frame.
    if (was_settled && !is_facing_settled(e.facing) && !e.airborne)
        spawn_effect(turn_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
}

}  // namespace

void update_enemy_k11_std1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_walker(e); break;
    case enemy_live: run_live(e); break;
    // Dying always goes through the exploding state, one frame later.
    case enemy_dying: e.state = exploding; break;
    case exploding:
        explode_huge(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
