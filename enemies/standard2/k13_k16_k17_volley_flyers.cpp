// Kinds 13, 16 and 17 of the second set: flyers that cruise beside the robot
// and now and then slow down to fire a volley (13 a scattered spray, 16 a
// fixed fan, 17 a wide ring thrown behind and around it).
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/standard2/flyer_cruise.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// A volley runs on its own count in work_i2. On the frame the fire clock goes off it becomes 2,
// and with a lead-in of 16 and a beat of 8 the first beat, at 24 (the 23rd frame), fires and the
// second, at 32, ends it.
constexpr int volley_lead_in = 16;
constexpr int volley_beat = 8;
constexpr double volley_margin = 64;
constexpr double view_margin = 32;
constexpr double slowed_factor = 0.25;

// One flyer's settings; the volley's shape is chosen by e.kind, not by these.
struct VolleyFlyer {
    int limit;
    double appear_factor_spawned, appear_factor_live;
    unsigned char face_player_live;
    int hp;
    signed char circles[3][3];        // radius, x, y; radius 0 ends
    short box_half_width, box_top, box_bottom;
    double start_speed;
    bool keeps_facing;
    int interval_base;                // B
    short first_delay_step;           // F
    CruiseRule cruise;
};

// Serves kinds 13 and 16 alike. The ring flyer below has one circle of radius 15, and its zero
// rows stop the circle loop in spawn_flyer.
const VolleyFlyer spray_flyer = {6, 1.25, 1.0, 0, 90, {{8, 0, 0}, {4, -13, 0}, {4, 13, 0}}, 9, 7, 7, 2.4, false,
                                 60, 3, {96, 48, 4.8, true, true, true, true}};
const VolleyFlyer ring_flyer = {2, 2.75, 1.5, 1, 440, {{15, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 13, 13, 13, 1.5, true,
                                110, 4, {120, 72, 4.8, true, false, true, true}};

constexpr double kind_13_aim_speed = 1.8;
constexpr double kind_16_aim_speed = 3.0;

// Kind 17 holds its volley until its facing reads 0 or 255.
bool is_settled(short facing) { return facing == 0 || facing == 255; }

void fire_bullet(int kind, const Enemy& e, double speed, int angle)
{
    spawn_enemy_bullet(kind, 1, 0, 0, 0, e.x, e.y, speed, reduce_angle(angle), volley_margin, 0);
}

// Kind 13: six bullets scattered about the aim, each at its own speed.
void fire_spray(const Enemy& e, short aim)
{
    for (int i = 0; i < 6; ++i) {
        // order matters: each bullet draws its angle, then its speed
        int angle = aim + sys_rand() % 49 - 24;
        // rand % 10000 gives 0-9999, so each speed runs from 1.2 up to just under 2.4, and each
        // angle lies from aim - 24 to aim + 24.
        double speed = (sys_rand() % 10000) * 1.2 / 10000 - 0.6 + 1.8;
        fire_bullet(6, e, speed, angle);
    }
}

// Kind 16: a fixed fan, the fast rays first.
void fire_fan(const Enemy& e, short aim)
{
    static const short fast[5] = {0, -96, 96, -192, 192};
    static const short slow[4] = {-48, 48, -144, 144};
    // Nine bullets: five at 3.0 on aim, ±96 and ±192, and four at 1.5 on ±48 and ±144, so each
    // slow ray lies midway between two fast ones.
    for (short d : fast) fire_bullet(7, e, 3.0, aim + d);
    for (short d : slow) fire_bullet(7, e, 1.5, aim + d);
}

// Kind 17: six bullets 120 apart, centred on its back, each jittered.
void fire_ring(const Enemy& e)
{
    int base = e.facing < 128 ? 512 : 0;
    for (int i = 0; i < 6; ++i) {
        // Before jitter the offsets from base are -360, -240, -120, 0, 120 and 240; the jitter
        // adds -50 to +50, and speeds run from 1.2 to just under 3.6.
        int angle = base - 360 + 120 * i + sys_rand() % 101 - 50;
        double speed = (sys_rand() % 10000) * 2.4 / 10000 - 1.2 + 2.4;
        fire_bullet(11, e, speed, angle);
    }
}

void control_volley(Enemy& e, const VolleyFlyer& f, short aim)
{
    bool held = player.destroyed_timer != 0 || e.appear_phase != 0 ||
                (e.kind == 17 && !is_settled(e.facing)) || is_outside_view(e.x, e.y, view_margin, 1.0);
    // While a volley runs, counter is zeroed each frame, so the clock only counts between volleys;
    // when it goes off, the interval is drawn anew and the volley starts.
    if (run_fire_clock(e.counter, e.work_i0, held)) {
        e.work_i0 = scaled_interval(f.interval_base, 0);
        e.work_i1 = 0;
        e.work_i2 = 1;
    }
    if (e.work_i2 <= 0) return;
    ++e.work_i2;
    e.counter = 0;
    // Only the first beat fires; the second leaves work_i1 at 2, which clears work_i2 below and
    // lets the flyer speed up again.
    if (e.work_i2 > volley_lead_in && e.work_i2 % volley_beat == 0) {
        ++e.work_i1;
        if (e.work_i1 == 1) {
            if (e.kind == 13) fire_spray(e, aim);
            else if (e.kind == 16) fire_fan(e, aim);
            else fire_ring(e);
        }
    }
    if (e.work_i1 > 1) e.work_i2 = 0;
}

void spawn_flyer(Enemy& e, const VolleyFlyer& f)
{
    e.hp = f.hp;
    e.hp_max = f.hp;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    // Stops at the first radius 0, leaving the later circle slots as they were.
    for (int c = 0; c < 3 && f.circles[c][0] > 0; ++c) {
        e.hit_radius[c] = f.circles[c][0];
        e.hit_x[c] = f.circles[c][1];
        e.hit_y[c] = f.circles[c][2];
    }
    e.rough_radius = 24;
    e.margin_x = 56;
    e.margin_y = 56;
    e.box_half_width = f.box_half_width;
    e.box_top = f.box_top;
    e.box_bottom = f.box_bottom;
    e.work_d4 = f.start_speed;
    start_cruise(e, f.keeps_facing, 0.5, 2.0);
    e.work_i0 = scaled_interval(f.interval_base, 0);
    e.counter = scaled_first_delay(e, e.work_i0, 0, f.first_delay_step);
    e.work_i1 = 0;
    e.work_i2 = 0;
}

void run_live(Enemy& e, const VolleyFlyer& f)
{
    step_flyer_frame(e);
    if (update_enemy_appearance(e, f.face_player_live, 0, f.appear_factor_live) == 1) return;
    leave_over_map_limit(e, f.limit);
    set_flight_velocity(e);
    // Kind 17 turns toward the robot only outside a volley, and its volley is held until this
    // turning leaves its facing at 0 or 255.
    if (e.kind == 17) turn_facing_toward_player(e, e.work_i2 == 0 ? 1 : 0, 0, 0);
    short aim = 0;
    if (e.kind == 13) aim = aim_at_player(0, e.x, e.y, kind_13_aim_speed);
    else if (e.kind == 16) aim = aim_at_player(0, e.x, e.y, kind_16_aim_speed);
    control_volley(e, f, aim);
    double wanted = cruise_wanted_speed(e, f.cruise);
    // A running volley cuts the cruising speed to a quarter.
    if (e.work_i2 > 0) wanted *= slowed_factor;
    ease_cruise_speed(e, wanted);
    fly_and_bounce(e);
}

void update_volley_flyer(Enemy& e, const VolleyFlyer& f)
{
    switch (e.state) {
    case enemy_spawned:
        // Over the limit, the flyer stays spawned and is tried again next frame.
        if (is_over_map_limit(e, f.limit)) return;
        if (update_enemy_appearance(e, 0, 0, f.appear_factor_spawned) == 1) return;
        spawn_flyer(e, f);
        break;
    case enemy_live: run_live(e, f); break;
    case enemy_dying:
        if (e.kind == 17) explode_big_std2(e.x, e.y, 1);
        else explode_medium_std2(1, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

// Kind 16 shares the member.
void update_enemy_k13_std2(Enemy& e) { update_volley_flyer(e, spray_flyer); }
void update_enemy_k17_std2(Enemy& e) { update_volley_flyer(e, ring_flyer); }
