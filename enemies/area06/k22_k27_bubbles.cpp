// Kinds 22 and 27 of area 6: the bubbles of the liquid stages. Kind 22 is a
// bubble that rises from the liquid, wobbles, slows and pops (or a vent that
// fizzes at the surface for a while first); kind 27 is the same bubble with a
// drone inside that hatches and dashes at the robot.
#include <cmath>
#include <cstdlib>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "platform/kit_sys.h"

namespace {

constexpr short vent_flags = 8;
constexpr int vent_fizz_frames = 48;
constexpr int fizz_effect = 30;        // keeps its y relative to the liquid surface
constexpr int pop_effect = 31;
constexpr int every_third = 3;
constexpr short straight_up = 768;
constexpr double up_turn_rate = 3;
constexpr double start_rise_speed = 1.92;
constexpr double start_deceleration = 0.06;
constexpr double full_wobble = 1.6;
constexpr double wobble_step_rate = 0.05;
constexpr double wobble_start_angle = 256;
constexpr double wobble_turn = 4;
constexpr double popping_speed = 0.24;
constexpr short rising = 0, slowing = 1;
constexpr int crushed = 1024;
constexpr int pops_at_wall = 4;
constexpr double pop_view_margin = 128;
constexpr int picture_columns = 8;

constexpr int bubble_hp = 8;
constexpr double above_map_bubble = -16;
constexpr int bubble_slowing_at = 200;

constexpr int drone_hp = 56;
constexpr double above_map_drone = -24;
constexpr int drone_slowing_at = 256;
constexpr short hatching = 10, chasing = 11, dashing = 12;
constexpr double hatch_distance = 32;
constexpr double drone_speed = 2.4;
constexpr double dash_speed = 4.8;
constexpr double drone_speed_step = 0.2;
constexpr ChaseStep drone_chase = {8, 64, 64, 0, false, 0};

bool has_liquid_line() { return master_enemy_index >= 0; }
double liquid_surface() { return enemy_table[master_enemy_index].y; }

// The set-up both kinds share; order matters: replays draw the heading, then
// the wobble's direction.
void start_bubble(Enemy& e, int hp, int damage_class)
{
    e.state = enemy_live;
    e.hp = hp;
    e.hp_max = hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 8;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 6;
    e.box_top = 6;
    e.box_bottom = 6;
    e.contact_damage = -damage_of_class(damage_class);
    e.work_d4 = start_rise_speed;
    e.angle = 0;
    e.heading = sys_rand() % 129 + 704;
    e.phase = rising;
    e.state_timer = 0;
}

void start_wobble(Enemy& e)
{
    e.work_d0 = e.x;
    e.work_d1 = e.y;
    e.work_d2 = 0;
    e.work_d3 = start_deceleration;
    e.target_x = wobble_start_angle;
    e.target_y = sys_rand() % 2 != 0 ? -wobble_turn : wobble_turn;
}

void start_kind22_bubble(Enemy& e)
{
    e.rough_radius = 16;
    e.margin_x = 616;
    e.margin_y = 616;
    start_bubble(e, bubble_hp, 2);
    if (has_liquid_line()) e.y = liquid_surface() + 16;
    start_wobble(e);
}

void fizz(Enemy& e)
{
    if (e.state_timer % every_third == 0) {
        // order matters: replays draw the spread, the picture, then the height
        int spread = sys_rand() % 33;
        short picture = static_cast<short>(sys_rand() & 1023);
        int height = (-sys_rand()) % 7;
        spawn_effect(fizz_effect, picture, e.x + spread - 16, height, 0, 0, 2, 1.0);
    }
    if (e.state_timer <= vent_fizz_frames) return;
    e.state = enemy_spawned;
    e.frame = 0;
    e.state_timer = 0;
    e.counter = 0;
    e.collision_class = 2;
    start_kind22_bubble(e);
}

void start_vent(Enemy& e)
{
    e.awake = 1;
    e.leave_off_screen = 0;
    e.state = enemy_live;
    e.rough_radius = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.collision_class = 0;
    e.phase = 0;
}

// Steps 1-3 of a bubble's frame: rise toward straight up, wobble, slow. True
// once it is slow enough to end (pop or hatch).
bool rise_and_wobble(Enemy& e, int slowing_at)
{
    e.heading = step_toward(e.heading, static_cast<double>(straight_up), up_turn_rate);
    set_flight_velocity(e);
    if (e.phase == rising) {
        e.work_d2 = step_toward(e.work_d2, full_wobble, wobble_step_rate);
        if (e.state_timer >= slowing_at) e.phase = slowing;
    } else {
        e.work_d2 = step_toward(e.work_d2, 0.0, wobble_step_rate);
        e.work_d4 = step_toward(e.work_d4, 0.0, e.work_d3);
    }
    e.target_x = reduce_angle_double(e.target_x + e.target_y);
    return e.phase == slowing && e.work_d4 <= popping_speed;
}

// Steps 4-5: the wobbling move toward the wanted position. False only when
// it pops below the liquid surface, which ends the frame; a pop or a hatch
// earlier in the frame, or a pop at a wall, lets the rest of the frame run.
bool drift(Enemy& e)
{
    e.work_d1 += e.vy;
    e.work_d0 += cos_table[truncated_angle(e.target_x)] * e.work_d2 + e.vx;
    short a = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    if (a <= 512 && has_liquid_line() && e.y >= liquid_surface()) {
        e.state = enemy_dying;
        return false;
    }
    int result = move_circle(&e.x, &e.y, e.box_half_width, e.box_top, e.box_bottom, &a, 0, 1, 0, 0, e.work_d0,
                             e.work_d1, enemy_move_step);
    if (result == crushed) e.state = enemy_dying;
    if (result >= 0 && e.spawn_value == pops_at_wall) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        // a crushed bubble bounces as well: 1024 is a wall result too
        e.heading = a;
        e.work_d0 = e.x;
        e.work_d1 = e.y;
        e.work_d2 = 0;
        e.target_x = wobble_start_angle;
        e.target_y = -e.target_y;
        e.work_d4 *= 0.5;
        e.work_d3 *= 0.5;
    }
    return true;
}

void turn_picture(Enemy& e)
{
    if (e.state_timer % every_third == 0) e.frame = static_cast<short>((e.frame + 1) % picture_columns);
}

// A bubble that pops when slow still moves this frame; one that pops and
// rises past the top in the same frame is freed without its pop.
void run_kind22_bubble(Enemy& e)
{
    if (rise_and_wobble(e, bubble_slowing_at)) e.state = enemy_dying;
    if (!drift(e)) return;
    if (e.y <= above_map_bubble) e.state = enemy_free;
    turn_picture(e);
}

void pop(Enemy& e)
{
    if (!is_outside_view(e.x, e.y, pop_view_margin, 1.0)) {
        request_sound(se_area_bubble);
        spawn_effect(pop_effect, static_cast<short>(sys_rand() & 1023), e.x, e.y, 0, 0, 2, 1.0);
    }
    e.state = enemy_free;
}

void start_drone_bubble(Enemy& e)
{
    e.rough_radius = 24;
    e.margin_x = 624;
    e.margin_y = 624;
    start_bubble(e, drone_hp, 3);
    start_wobble(e);
    add_area_part(e, {2, 0, 0, static_cast<signed char>(e.kind), 0, 0, 0, 0, 0, 0});
}

// The distance flown out of the bubble is not started over: it counts on
// from the wanted x of the bubble, so the hatch is mostly over on its first
// frame. Kept on purpose: recorded runs chase from that frame on.
void hatch(Enemy& e) { e.phase = hatching; }

// The frame of its hatch still moves it as a bubble.
void run_drone_bubble(Enemy& e)
{
    if (rise_and_wobble(e, drone_slowing_at) || e.hp < 9) hatch(e);
    if (!drift(e)) return;
    if (e.y <= above_map_drone) hatch(e);
    e.angle = turn_toward_by_16(angle_to_point(e.x, e.y, aim_point_x(), aim_point_y()), e.angle);
    turn_picture(e);
}

void run_hatched_drone(Enemy& e)
{
    e.liquid_damage = 1;
    set_flight_velocity(e);
    double wanted = drone_speed;
    if (e.phase == hatching) {
        if (e.hp > bubble_hp) e.hp = bubble_hp;
        e.work_d0 += e.work_d4;
        if (e.work_d0 >= hatch_distance) {
            e.spawn_flag = 1;
            e.phase = chasing;
            e.awake = 1;
            e.leave_off_screen = 1;
            e.spawn_value = 0;
            // order matters: replays draw the limit, then x, then y
            e.work_i0 = sys_rand() % 41 + 20;
            e.work_d0 = (sys_rand() % 5 - 2) * 16;
            e.work_d1 = (sys_rand() % 5 - 2) * 8;
            e.work_d3 = 0;
            e.work_d2 = (e.slot % 5 - 2) * 0.5 + 2.0;
        }
    }
    // the frame that ends the hatch already chases, as the dash starts on
    // the frame the chase ends
    if (e.phase == chasing) {
        ++e.spawn_value;
        ChaseStep step = drone_chase;
        step.x_distance += e.work_d0;
        step.y_distance += e.work_d1;
        step.cap = e.work_d2;
        // the drone has no leave height: it chases even while leaving is allowed
        uint8_t leaving = e.leave_off_screen;
        e.leave_off_screen = 0;
        wanted = chase_step(e, step);
        e.leave_off_screen = leaving;
        if (e.spawn_value > e.work_i0) wanted = 0;
        if (e.work_d4 == 0) {
            e.phase = dashing;
            e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
        }
    }
    if (e.phase >= dashing) wanted = dash_speed;
    e.angle = turn_toward_by_16(static_cast<short>(truncated_angle(e.heading)), e.angle);
    e.work_d4 = step_toward(e.work_d4, wanted, drone_speed_step);
    short turned = 0;
    if (fly_flyer(e, std::abs(e.contact_damage), &turned) >= 0) e.state = enemy_dying;
}

}  // namespace

void update_enemy_k22_area6(Enemy& e)
{
    bool vent = e.frame == vent_flags;
    switch (e.state) {
    case enemy_spawned:
        if (vent) start_vent(e);
        else start_kind22_bubble(e);
        break;
    case enemy_live:
        // a vent that turns into its bubble starts rising on the next frame
        if (vent) fizz(e);
        else run_kind22_bubble(e);
        break;
    case enemy_dying: pop(e); break;
    default: break;
    }
}

void update_enemy_k27_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_drone_bubble(e); break;
    case enemy_live:
        if (e.phase < hatching) {
            run_drone_bubble(e);
        } else {
            run_hatched_drone(e);
            turn_picture(e);
        }
        break;
    case enemy_dying:
        explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
